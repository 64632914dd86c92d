#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop::plain {

// A link value with the place of its first byte in the text without CRs: its line (from 1) and
// column (in bytes, from 1).
struct PlainLink {
    std::string value;
    std::uint64_t line = 0;
    std::uint64_t column = 0;

    friend bool operator==(const PlainLink&, const PlainLink&) = default;
    friend std::ostream& operator<<(std::ostream& out, const PlainLink& link) {
        return out << '"' << link.value << "\" at " << link.line << ':' << link.column;
    }
};

// The link values of a page, found the slow and obvious way: cut the text at the first 0x1A, drop
// every CR, split at LF, then per line search an upper-cased copy for each marker and cut the
// rest at the next double quote. The production scanner streams and looks only at quotes; this
// one is what its answers are held against.
inline std::vector<PlainLink> PlainLinkValues(std::string_view page) {
    static constexpr std::array<std::string_view, 3> kMarkers = {"HREF=\"", "SRC=\"",
                                                                 "BACKGROUND=\""};
    std::string text(page.substr(0, page.find('\x1A')));
    std::erase(text, '\r');

    std::vector<PlainLink> values;
    std::size_t lineStart = 0;
    std::uint64_t lineNumber = 1;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) {
            lineEnd = text.size();
        }
        const std::string line = text.substr(lineStart, lineEnd - lineStart);
        std::string upper = line;
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        for (const std::string_view marker : kMarkers) {
            const std::size_t at = upper.find(marker);
            if (at == std::string::npos) {
                continue;
            }
            const std::string rest = line.substr(at + marker.size());
            const std::size_t quote = rest.find('"');
            values.push_back({quote == std::string::npos ? std::string() : rest.substr(0, quote),
                              lineNumber, at + marker.size() + 1});
        }
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    return values;
}

}  // namespace zarvelingtop::plain
