#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop::plain {

// A link value with its place: the line (from 1) in the text without CRs, and the column (from 1)
// of the byte after its marker's quote, counted in the page's bytes of that line, CRs included.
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
    const std::string_view pageText = page.substr(0, page.find('\x1A'));
    std::string text;
    std::vector<std::size_t> inPage;  // where each byte of text stands in page
    for (std::size_t at = 0; at < pageText.size(); ++at) {
        if (pageText[at] != '\r') {
            text += pageText[at];
            inPage.push_back(at);
        }
    }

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
            const std::size_t lineInPage = lineStart == 0 ? 0 : inPage[lineStart - 1] + 1;
            const std::size_t markerQuote = inPage[lineStart + at + marker.size() - 1];
            values.push_back({quote == std::string::npos ? std::string() : rest.substr(0, quote),
                              lineNumber, markerQuote + 1 - lineInPage + 1});
        }
        lineStart = lineEnd + 1;
        ++lineNumber;
    }
    return values;
}

}  // namespace zarvelingtop::plain
