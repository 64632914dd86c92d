// The HTML link scanner, fed whatever bytes the fuzzer makes. Read whole and in pieces whose sizes
// the page's own bytes pick, it must hand the same values; the raw bytes of each value must stand
// in the page at its line and column, and its decoded form must be what the decoding makes of
// them (a srcset candidate: part of it). The anchor scanner, on the same tokenizer, must hand the
// same ids and names whole and in pieces, and the link scanner, asked for them beside the links,
// the same ids and names and the same links. With CSS read, the links of style attributes and
// elements come beside the same others, the same whole and in pieces, each at its place.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzedPieces.h"
#include "html/HtmlAnchorScanner.h"
#include "html/HtmlCharacterReferences.h"
#include "html/HtmlLinkScanner.h"

namespace {

struct Found {
    std::string element;
    std::string attribute;
    std::string raw;
    std::string decoded;
    std::uint64_t line;
    std::uint64_t column;

    bool operator==(const Found&) const = default;
};

template <typename Scanner>
void Feed(Scanner& scanner, std::string_view page, bool inPieces) {
    std::size_t at = 0;
    for (std::size_t piece = 0; at < page.size(); ++piece) {
        const std::size_t size = inPieces ? FuzzedPieceSize(page, piece) : page.size();
        if (!scanner.Scan(page.substr(at, size))) {
            break;
        }
        at += size;
    }
}

std::vector<Found> Scan(std::string_view page, bool inPieces,
                        std::vector<std::string>* anchors = nullptr, bool styles = false) {
    std::vector<Found> found;
    zarvelingtop::HtmlLinkScanner::AnchorSink anchorSink;
    if (anchors != nullptr) {
        anchorSink = [&](std::string_view anchor) { anchors->emplace_back(anchor); };
    }
    zarvelingtop::HtmlLinkScanner scanner(
        [&](const zarvelingtop::HtmlLink& link) {
            found.push_back({std::string(link.element), std::string(link.attribute),
                             std::string(link.raw), std::string(link.decoded), link.place.line,
                             link.place.column});
        },
        anchorSink, styles);
    Feed(scanner, page, inPieces);
    scanner.Finish();
    return found;
}

std::vector<std::string> Anchors(std::string_view page, bool inPieces) {
    std::vector<std::string> anchors;
    zarvelingtop::HtmlAnchorScanner scanner(
        [&](std::string_view anchor) { anchors.emplace_back(anchor); });
    Feed(scanner, page, inPieces);
    return anchors;
}

// The place of a byte at relative in a text whose first byte stands at origin.
zarvelingtop::TextPlace Shifted(zarvelingtop::TextPlace origin, zarvelingtop::TextPlace relative) {
    if (relative.line == 1) {
        return {origin.line, origin.column + relative.column - 1};
    }
    return {origin.line + relative.line - 1, relative.column};
}

// Read in two parts split at a "<" that the page's last byte picks, as a big page is read on
// several threads: where the scanner that read the first part stands at rest, a fresh one must
// find the rest, at places counted on from where the first stopped.
void CheckSplit(std::string_view page, const std::vector<Found>& whole) {
    if (page.empty()) {
        return;
    }
    const std::size_t split =
        page.find('<', static_cast<unsigned char>(page.back()) * page.size() / 256);
    if (split == std::string_view::npos) {
        return;
    }
    std::vector<Found> found;
    zarvelingtop::TextPlace origin;
    const auto take = [&](const zarvelingtop::HtmlLink& link) {
        const zarvelingtop::TextPlace place = Shifted(origin, link.place);
        found.push_back({std::string(link.element), std::string(link.attribute),
                         std::string(link.raw), std::string(link.decoded), place.line,
                         place.column});
    };
    zarvelingtop::HtmlLinkScanner first(take);
    if (!first.Scan(page.substr(0, split)) || !first.AtRest()) {
        return;
    }
    const zarvelingtop::TextPlace rest = first.NextPlace();
    origin = rest;
    zarvelingtop::HtmlLinkScanner second(take);
    second.Scan(page.substr(split));
    second.Finish();
    if (found != whole) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::vector<Found> whole = Scan(page, false);
    const std::vector<std::string> anchors = Anchors(page, false);
    std::vector<std::string> besideLinks;
    if (Scan(page, true) != whole || Anchors(page, true) != anchors ||
        Scan(page, true, &besideLinks) != whole || besideLinks != anchors) {
        std::abort();
    }
    CheckSplit(page, whole);
    // With CSS read: the same whole and in pieces, and no other link than without it.
    const std::vector<Found> css = Scan(page, false, nullptr, true);
    if (Scan(page, true, nullptr, true) != css) {
        std::abort();
    }
    std::vector<Found> cssLess;
    for (const Found& found : css) {
        if (found.element != "style" && found.attribute != "style") {
            cssLess.push_back(found);
        }
    }
    if (cssLess != whole) {
        std::abort();
    }
    const std::vector<std::size_t> starts = LineStarts(page);
    std::string decoded;
    for (const Found& found : css) {
        if (found.line == 0 || found.line > starts.size() || found.column == 0) {
            std::abort();
        }
        const std::size_t offset = starts[found.line - 1] + found.column - 1;
        if (offset > page.size() || page.substr(offset, found.raw.size()) != found.raw) {
            std::abort();
        }
        if (found.element == "style" || found.attribute == "style") {
            continue;  // decoded as CSS
        }
        zarvelingtop::DecodeAttributeValue(found.raw, decoded);
        if (found.attribute == "srcset" ? decoded.find(found.decoded) == std::string::npos
                                        : decoded != found.decoded) {
            std::abort();
        }
    }
    return 0;
}
