#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop::plain {

// The link values of a page, found the slow and obvious way: cut the text at the first 0x1A, drop
// every CR, split at LF, then per line search an upper-cased copy for each marker and cut the
// rest at the next double quote. The production scanner streams and looks only at quotes; this
// one is what its answers are held against.
inline std::vector<std::string> PlainLinkValues(std::string_view page) {
    static constexpr std::array<std::string_view, 3> kMarkers = {"HREF=\"", "SRC=\"",
                                                                 "BACKGROUND=\""};
    std::string text(page.substr(0, page.find('\x1A')));
    std::erase(text, '\r');

    std::vector<std::string> values;
    std::size_t lineStart = 0;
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
            values.push_back(quote == std::string::npos ? std::string() : rest.substr(0, quote));
        }
        lineStart = lineEnd + 1;
    }
    return values;
}

}  // namespace zarvelingtop::plain
