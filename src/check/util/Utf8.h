#pragma once

#include <cstdint>
#include <string>

namespace zarvelingtop {

// Appends the UTF-8 bytes of a code point.
void AppendUtf8(std::string& out, std::uint32_t code);

}  // namespace zarvelingtop
