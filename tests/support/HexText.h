#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// The bytes as two lower-case hex digits each, as the JSON output and the reference scripts
// write bytes that need not be text.
inline std::string HexText(std::string_view bytes) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += kDigits[static_cast<unsigned char>(c) >> 4];
        hex += kDigits[static_cast<unsigned char>(c) & 0xF];
    }
    return hex;
}

}  // namespace zarvelingtop
