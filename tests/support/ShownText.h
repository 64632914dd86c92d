#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace zarvelingtop {

// A page as a C string literal for a failure message: one literal piece a line of the page, other
// control bytes and bytes beyond ASCII escaped, and no more than limit bytes of it.
inline std::string ShownAsLiteral(std::string_view page, std::size_t limit) {
    std::string shown = "\"";
    for (const char c : page.substr(0, limit)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else if (c == '\n') {
            shown += "\\n\"\n\"";
        } else if (byte < 0x20 || byte >= 0x7F) {
            // The closing and opening quotes end the escape, so that a hex digit after it stays
            // a character of its own.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X\"\"", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    shown += '"';
    if (page.size() > limit) {
        shown += "... (" + std::to_string(page.size()) + " bytes)";
    }
    return shown;
}

}  // namespace zarvelingtop
