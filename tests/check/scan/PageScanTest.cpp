#include "scan/PageScan.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "FoundLinkText.h"
#include "TempDir.h"
#include "util/IoError.h"

namespace zarvelingtop {
namespace {

using Texts = std::vector<std::string>;

Texts Scanned(const std::string& path, LinkReading reading) {
    PageReader::Storage storage;
    Texts texts;
    ScanPage(path, reading, storage,
             [&](const FoundLink& link) { texts.push_back(FoundLinkText(link)); });
    return texts;
}

Texts HandedOut(const std::string& path, std::size_t keptLimit = tuning::kLinksKeptForBase) {
    PageReader::Storage storage;
    Texts texts;
    HandOutPage(
        path, LinkReading::Html, storage,
        [&](const FoundLink& link) { texts.push_back(FoundLinkText(link)); }, keptLimit);
    return texts;
}

// With a limit of n bytes, a page of fewer is scanned whole and any other is given up; one whose
// size already says so before any of its links is handed on: the caller reads it again in full,
// so links handed on from its start would be wasted work.
TEST(PageScan, ALimitGivesUpBigPagesWithoutScanningThemWhereTheSizeTells) {
    TempDir dir;
    constexpr std::size_t kBlock = PageReader::kBlockSize;
    const auto pageOf = [&](const std::string& name, std::size_t size) {
        std::string bytes;
        while (bytes.size() < size) {
            bytes += "<a href=\"x.htm\">\n";
        }
        bytes.resize(size, '\n');
        return dir.Write(name, bytes);
    };
    struct Case {
        std::size_t size;
        bool whole;
    };
    for (const Case& c : {Case{0, true}, Case{kBlock / 2, true}, Case{kBlock, true},
                          Case{kBlock + 1, false}, Case{5 * kBlock, false}}) {
        const std::string page = pageOf("p" + std::to_string(c.size) + ".htm", c.size);
        for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
            PageReader::Storage storage;
            std::size_t links = 0;
            const bool whole = ScanPage(
                page, reading, storage, [&](const FoundLink&) { ++links; }, kBlock + 1);
            EXPECT_EQ(whole, c.whole) << c.size << " bytes";
            EXPECT_EQ(links, c.whole ? Scanned(page, reading).size() : 0U) << c.size << " bytes";
        }
    }
}

// One page, two scanners: each hands the same record, with what it knows.
TEST(PageScan, EachReadingHandsItsLinksAsRecords) {
    TempDir dir;
    const std::string page = dir.Write(
        "page.htm", "<a href=\"a&amp;b.htm\"><img src='x.gif'>\n<td background=\"t.gif\">\n");
    EXPECT_EQ(Scanned(page, LinkReading::Plain),
              (Texts{" href \"a&amp;b.htm\" -> \"a&amp;b.htm\" at 1:10",
                     " background \"t.gif\" -> \"t.gif\" at 2:17"}));
    EXPECT_EQ(Scanned(page, LinkReading::Html),
              (Texts{"a href \"a&amp;b.htm\" -> \"a&b.htm\" at 1:10",
                     "img src \"x.gif\" -> \"x.gif\" at 1:33",
                     "td background \"t.gif\" -> \"t.gif\" at 2:17"}));
}

// A browser reads every URL of the page against its base, wherever the base element stands.
TEST(PageScan, HandsOutThePagesBaseBeforeEveryOtherLink) {
    TempDir dir;
    const std::string page =
        dir.Write("page.htm",
                  "<link href=\"style.css\">\n<a href=\"before.htm\">\n<base href=\"sub/\">\n"
                  "<a href=\"after.htm\">\n<base href=\"other/\"><img src=\"last.gif\">\n");
    const Texts expected = {
        "base href \"sub/\" -> \"sub/\" at 3:13",
        "link href \"style.css\" -> \"style.css\" at 1:13",
        "a href \"before.htm\" -> \"before.htm\" at 2:10",
        "a href \"after.htm\" -> \"after.htm\" at 4:10",
        "img src \"last.gif\" -> \"last.gif\" at 5:31",
    };
    EXPECT_EQ(HandedOut(page), expected);
    // Too many links to keep waiting for the base: the page is read twice, with the same result.
    for (const std::size_t limit : {0U, 1U, 20U, 40U}) {
        EXPECT_EQ(HandedOut(page, limit), expected) << "kept at most " << limit << " bytes";
    }

    const std::string noBase = dir.Write("none.htm", "<a href=\"a.htm\">\n<a href=\"b.htm\">");
    const Texts plainOrder = {"a href \"a.htm\" -> \"a.htm\" at 1:10",
                              "a href \"b.htm\" -> \"b.htm\" at 2:10"};
    EXPECT_EQ(HandedOut(noBase), plainOrder);
    EXPECT_EQ(HandedOut(noBase, 0), plainOrder);
}

// The links before a base wait for it; the report must not get a link twice when its writing
// fails while they are handed on.
TEST(PageScan, AFailingSinkEndsThePageWithoutRepeatingALink) {
    TempDir dir;
    const std::string page = dir.Write(
        "page.htm", "<a href=\"one.htm\"><a href=\"two.htm\"><base href=\"sub/\"><a href=\"x\">");
    PageReader::Storage storage;
    Texts texts;
    EXPECT_THROW(HandOutPage(page, LinkReading::Html, storage,
                             [&](const FoundLink& link) {
                                 texts.push_back(std::string(link.written));
                                 if (texts.size() == 2) {
                                     throw std::runtime_error("report full");
                                 }
                             }),
                 std::runtime_error);
    EXPECT_EQ(texts, (Texts{"sub/", "one.htm"}));
}

TEST(PageScan, APageThatCannotBeOpenedHandsOutNothing) {
    TempDir dir;
    PageReader::Storage storage;
    for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
        bool handed = false;
        EXPECT_THROW(HandOutPage(dir / "gone.htm", reading, storage,
                                 [&](const FoundLink&) { handed = true; }),
                     IoError);
        EXPECT_FALSE(handed);
    }
}

}  // namespace
}  // namespace zarvelingtop
