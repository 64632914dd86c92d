#include "plain/LinkScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Values = std::vector<std::string>;

// The values the scanner emits for a page's bytes handed over in pieces of pieceSize bytes.
Values ScanInPieces(std::string_view bytes, std::size_t pieceSize) {
    Values values;
    LinkScanner scanner([&](const FoundLink& link) { values.emplace_back(link.written); });
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        if (!scanner.Scan(bytes.substr(at, pieceSize))) {
            break;
        }
    }
    scanner.Finish();
    return values;
}

// Whole, byte by byte and in pieces of 3 the page must give the same values: a marker, a value
// or a line end split over two reads is still one.
void ExpectValues(std::string_view bytes, const Values& expected) {
    for (const std::size_t pieceSize :
         {std::max<std::size_t>(bytes.size(), 1), std::size_t{1}, std::size_t{3}}) {
        EXPECT_EQ(ScanInPieces(bytes, pieceSize), expected)
            << "page: \"" << bytes << "\" in pieces of " << pieceSize;
    }
}

TEST(LinkScanner, FindsEachMarkerInAnyCaseOnlyWithEqualsAndDoubleQuote) {
    ExpectValues(R"(<a href="a.htm">)", {"a.htm"});
    ExpectValues(R"(<a HREF="a.htm"><A Href="b.htm">)", {"a.htm"});
    ExpectValues(R"(<img sRc="p.gif">)", {"p.gif"});
    ExpectValues(R"(<body Background="bg.jpg">)", {"bg.jpg"});
    ExpectValues(R"(<a href='a.htm'> <a href=a.htm> <a href = "a.htm"> <a href= "a.htm">)", {});
    ExpectValues(R"(<img data-src="lazy.gif">)", {"lazy.gif"});
    ExpectValues("no markers at all, \"quotes\" and = signs", {});
}

TEST(LinkScanner, TakesFirstOccurrencePerLineAndReportsInMarkerOrder) {
    ExpectValues(R"(<img src="a.gif"><img src="b.gif">)", {"a.gif"});
    ExpectValues(R"(<body background="bg.gif"><img src="i.gif"><a href="h.htm">)",
                 {"h.htm", "i.gif", "bg.gif"});
    ExpectValues("<img src=\"a.gif\">\n<img src=\"b.gif\">", {"a.gif", "b.gif"});
}

TEST(LinkScanner, CutsValuesAtTheNextQuoteOnTheSameLine) {
    ExpectValues(R"(<a href="">)", {""});
    ExpectValues("<a href=\"open.htm\n\">", {""});
    ExpectValues("<a href=\"unclosed.htm", {""});
    // A marker inside another value ends that value with its own quote.
    ExpectValues(R"(<a href="src="x.gif">)", {"src=", "x.gif"});
    ExpectValues(R"(<a title="href="y.htm">)", {"y.htm"});
}

TEST(LinkScanner, ReadsLinesAsLfEndedWithEveryCrDropped) {
    ExpectValues("<a href=\"a.htm\">\r\n<a href=\"b.htm\">\r\n", {"a.htm", "b.htm"});
    // A lone CR does not end a line: it is dropped, even inside a marker or a value.
    ExpectValues("<a href=\"a.htm\">\r<a href=\"b.htm\">", {"a.htm"});
    ExpectValues("<a hr\ref=\"a\r.htm\">", {"a.htm"});
    ExpectValues("<a href=\"a.htm\r\n\">", {""});
    // A last line without its LF counts like any other.
    ExpectValues("\n\n<img src=\"last.gif\">", {"last.gif"});
}

TEST(LinkScanner, FindsLoneCrsAmongCrLfLineEndsAtEveryOffset) {
    // CR LF text is scanned as it stands; a lone CR after any length of it is still dropped,
    // also where a CR and the byte after it fall into different blocks of the search.
    for (std::size_t offset = 0; offset < 140; ++offset) {
        const std::string page = "<a href=\"first.htm\">" + std::string(offset, 'x') + "\r\n" +
                                 "<a hr\ref=\"a\r.htm\"><img src=\"b\r\r.gif\">\r\r\n" +
                                 "<body background=\"c.gif\r\n\">\r";
        ExpectValues(page, {"first.htm", "a.htm", "b.gif", ""});
    }
}

// A value's place counts the lines and the bytes of its line, dropped CRs among them, over text
// that is searched a block and a vector at a time: its lines are counted in the same pass.
TEST(LinkScanner, PlacesValuesAfterTextOfAnyLengthAndDroppedCrs) {
    for (std::size_t offset = 0; offset < 200; ++offset) {
        const std::string filler(offset, offset % 3 == 0 ? '"' : 'x');
        const std::string page = "<a href=\"a.htm\">\r" + filler + "\n\r" + filler +
                                 "<img src=\"b.gif\">\n" + filler + "\n\n<a\rhref=\"c.htm\">";
        for (const std::size_t pieceSize : {page.size(), std::size_t{1}, std::size_t{7}}) {
            std::vector<std::string> places;
            LinkScanner scanner([&](const FoundLink& link) {
                places.push_back(std::string(link.written) + " " + std::to_string(link.place.line) +
                                 ":" + std::to_string(link.place.column));
            });
            for (std::size_t at = 0; at < page.size(); at += pieceSize) {
                scanner.Scan(std::string_view(page).substr(at, pieceSize));
            }
            scanner.Finish();
            const std::string column = std::to_string(offset + 12);
            EXPECT_EQ(places, (Values{"a.htm 1:10", "b.gif 2:" + column, "c.htm 5:10"}))
                << "filler of " << offset << " bytes, pieces of " << pieceSize;
        }
    }
}

TEST(LinkScanner, EndsTheTextAtTheFirstEndOfFileByte) {
    ExpectValues("<a href=\"a.htm\">\x1A<a href=\"b.htm\">", {"a.htm"});
    ExpectValues("\x1A<a href=\"a.htm\">", {});
    ExpectValues("<a href=\"a.h\x1Atm\">", {""});
    ExpectValues(std::string_view("<a href=\"a\0b.htm\">", 18), {std::string("a\0b.htm", 7)});
}

TEST(LinkScanner, StopsAskingForBytesOnceTheTextHasEnded) {
    Values values;
    LinkScanner scanner([&](const FoundLink& link) { values.emplace_back(link.written); });
    EXPECT_TRUE(scanner.Scan("<a href=\"a.htm\">\n"));
    EXPECT_FALSE(scanner.Scan("x\x1A<img src=\"b.gif\">"));
    EXPECT_FALSE(scanner.Scan("<img src=\"c.gif\">"));
    scanner.Finish();
    EXPECT_EQ(values, (Values{"a.htm"}));
}

// Long text is searched a block at a time: a marker must be found wherever a block starts or ends,
// and only quotes that really end a marker may count.
TEST(LinkScanner, FindsMarkersAtEveryOffsetOfLongText) {
    for (std::size_t offset = 0; offset < 300; ++offset) {
        const std::string filler(offset, offset % 2 == 0 ? 'x' : '"');
        const std::string near = std::string(offset, 'e') + "=\"NE=\"RE=\"TITLE=\"uRL=\"";
        ExpectValues(filler + "<a hReF=\"h.htm\" src=\"s.gif\">\n" + near + "background=\"b.gif\"",
                     {"h.htm", "s.gif", "b.gif"});
    }
}

TEST(LinkScanner, KeepsLongValuesWhole) {
    const std::string longValue(100000, 'v');
    ExpectValues("<a href=\"" + longValue + ".htm\">", {longValue + ".htm"});
}

}  // namespace
}  // namespace zarvelingtop
