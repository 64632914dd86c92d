#include "html/PageLines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

// The places of every byte of a page handed over in pieces of pieceSize, asked byte by byte.
std::vector<TextPlace> PlacesInPieces(std::string_view page, std::size_t pieceSize) {
    std::vector<TextPlace> places;
    PageLines lines;
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        const std::string_view piece = page.substr(at, pieceSize);
        lines.StartPiece(piece);
        for (std::size_t offset = 0; offset < piece.size(); ++offset) {
            places.push_back(lines.PlaceOf(offset));
        }
        lines.EndPiece();
    }
    return places;
}

TEST(PageLines, EndsLinesAtLfCrLfAndLoneCrInAnyPieces) {
    const std::string_view page = "ab\ncd\r\nef\rg\r\r\nh\n\ni";
    const std::vector<TextPlace> expected = {
        {1, 1}, {1, 2}, {1, 3},          // a b LF
        {2, 1}, {2, 2}, {2, 3}, {2, 4},  // c d CR LF
        {3, 1}, {3, 2}, {3, 3},          // e f CR
        {4, 1}, {4, 2},                  // g CR
        {5, 1}, {5, 2},                  // CR LF
        {6, 1}, {6, 2},                  // h LF
        {7, 1},                          // LF
        {8, 1},                          // i
    };
    for (const std::size_t pieceSize :
         {page.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
        EXPECT_EQ(PlacesInPieces(page, pieceSize), expected) << "pieces of " << pieceSize;
    }
}

TEST(PageLines, CountsOnlyUpToThePlaceAsked) {
    PageLines lines;
    lines.StartPiece("a\nb\nc\r");
    EXPECT_EQ(lines.PlaceOf(4), (TextPlace{3, 1}));
    lines.EndPiece();
    lines.StartPiece("\nd");  // the CR ending the last piece was half of a CR LF
    EXPECT_EQ(lines.PlaceOf(1), (TextPlace{4, 1}));
    lines.EndPiece();
    lines.StartPiece("\r");
    lines.EndPiece();
    lines.StartPiece("");
    lines.EndPiece();
    lines.StartPiece("e");
    EXPECT_EQ(lines.PlaceOf(0), (TextPlace{5, 1}));
    EXPECT_EQ(lines.PlaceOf(1), (TextPlace{5, 2}));
}

// The place of every byte by the rule itself: a line ends at LF, at CR LF and at a lone CR.
std::vector<TextPlace> PlacesByRule(std::string_view page) {
    std::vector<TextPlace> places;
    TextPlace place;
    for (std::size_t at = 0; at < page.size(); ++at) {
        places.push_back(place);
        const bool ends = page[at] == '\n' ||
                          (page[at] == '\r' && (at + 1 == page.size() || page[at + 1] != '\n'));
        place = ends ? TextPlace{place.line + 1, 1} : TextPlace{place.line, place.column + 1};
    }
    return places;
}

TEST(PageLines, CountsSpansOfEveryLengthBetweenThePlacesAsked) {
    // Lines mostly short, some far longer than a vector, ended by LF, CR LF and lone CR; the
    // places are asked after every gap up to kGaps bytes and now and then after a far longer one.
    std::string page;
    std::uint32_t random = 12345;
    const auto next = [&random](std::uint32_t bound) {
        random = random * 1103515245 + 12345;
        return (random >> 8) % bound;
    };
    while (page.size() < 40000) {
        page.append(next(16) == 0 ? 300 + next(5000) : next(40), 'x');
        page += std::array<std::string_view, 4>{"\n", "\r\n", "\r", "\n\n"}[next(4)];
    }
    const std::vector<TextPlace> expected = PlacesByRule(page);
    constexpr std::size_t kGaps = 150;
    for (const std::size_t pieceSize :
         {page.size(), std::size_t{4096}, std::size_t{977}, std::size_t{61}, std::size_t{7}}) {
        PageLines lines;
        std::size_t asked = 0;
        std::size_t gaps = 0;
        for (std::size_t at = 0; at < page.size(); at += pieceSize) {
            const std::string_view piece = std::string_view(page).substr(at, pieceSize);
            lines.StartPiece(piece);
            for (; asked < at + piece.size(); ++gaps) {
                ASSERT_EQ(lines.PlaceOf(asked - at), expected[asked])
                    << "byte " << asked << " in pieces of " << pieceSize;
                asked += gaps % kGaps == 0 ? 4000 + next(5000) : gaps % kGaps;
            }
            lines.EndPiece();
        }
    }
}

TEST(PageLines, PlacesBytesAfterAKnownText) {
    EXPECT_EQ(PageLines::PlaceAfter({3, 5}, "abc"), (TextPlace{3, 8}));
    EXPECT_EQ(PageLines::PlaceAfter({3, 5}, "a\r\nbc"), (TextPlace{4, 3}));
    EXPECT_EQ(PageLines::PlaceAfter({3, 5}, "a\rb\n"), (TextPlace{5, 1}));
    EXPECT_EQ(PageLines::PlaceAfter({3, 5}, "a\r"), (TextPlace{4, 1}));
    EXPECT_EQ(PageLines::PlaceAfter({3, 5}, ""), (TextPlace{3, 5}));
}

}  // namespace
}  // namespace zarvelingtop
