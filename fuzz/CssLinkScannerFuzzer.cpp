// The CSS tokenizer and link scanner, fed whatever bytes the fuzzer makes, read as a stylesheet
// and as a style attribute's declarations. Read whole and in pieces whose sizes the text's own
// bytes pick, each must hand the same links; the bytes written of each must stand in the text at
// its offset and at its line and column.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzedPieces.h"
#include "css/CssLinkScanner.h"

namespace {

struct Found {
    std::string construct;
    std::string written;
    std::string decoded;
    std::uint64_t line;
    std::uint64_t column;
    std::uint64_t offset;

    bool operator==(const Found&) const = default;
};

std::vector<Found> Scan(std::string_view text, zarvelingtop::CssLinkScanner::Text kind,
                        bool inPieces) {
    std::vector<Found> found;
    zarvelingtop::CssLinkScanner scanner(
        [&](const zarvelingtop::CssLink& link) {
            found.push_back({std::string(link.construct), std::string(link.written),
                             std::string(link.decoded), link.place.line, link.place.column,
                             link.offset});
        },
        kind);
    std::size_t at = 0;
    for (std::size_t piece = 0; at < text.size(); ++piece) {
        const std::size_t size = inPieces ? FuzzedPieceSize(text, piece) : text.size();
        scanner.Scan(text.substr(at, size));
        at += size;
    }
    scanner.Finish();
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<std::size_t> starts = LineStarts(text);
    for (const auto kind : {zarvelingtop::CssLinkScanner::Text::Stylesheet,
                            zarvelingtop::CssLinkScanner::Text::Declarations}) {
        const std::vector<Found> whole = Scan(text, kind, false);
        if (Scan(text, kind, true) != whole) {
            std::abort();
        }
        for (const Found& found : whole) {
            if (found.offset > text.size() ||
                text.substr(found.offset, found.written.size()) != found.written ||
                found.line == 0 || found.line > starts.size() ||
                starts[found.line - 1] + found.column - 1 != found.offset) {
                std::abort();
            }
        }
    }
    return 0;
}
