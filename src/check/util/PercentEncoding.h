#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// Appends text to out, every byte that kept(byte) does not answer true for written as "%" and
// two hex digits in upper case.
template <typename Kept>
void AppendPercentEncoded(std::string& out, std::string_view text, Kept kept) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    for (const char c : text) {
        if (kept(c)) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        }
    }
}

}  // namespace zarvelingtop
