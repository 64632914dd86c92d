#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvelingtop {

// The core keeps paths as texts: the bytes of the system's names on POSIX, UTF-8 on Windows (whose
// names are UTF-16). Every path goes to the system through these.

// The system's path for a path text.
std::filesystem::path SystemPath(std::string_view text);

}  // namespace zarvelingtop
