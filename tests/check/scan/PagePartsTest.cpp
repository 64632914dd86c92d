#include "scan/PageParts.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "RandomHtmlPages.h"
#include "TempDir.h"
#include "input/PageReader.h"
#include "pool/WorkPool.h"
#include "scan/PageScan.h"

namespace zarvelingtop {
namespace {

// All a scan tells: every link with its names, texts and place, and every anchor, in order.
struct Scan {
    std::vector<std::string> links;
    std::vector<std::string> anchors;

    friend bool operator==(const Scan&, const Scan&) = default;
    friend void PrintTo(const Scan& scan, std::ostream* out) {
        for (const std::string& link : scan.links) {
            *out << "\n  " << link;
        }
        for (const std::string& anchor : scan.anchors) {
            *out << "\n  #" << anchor;
        }
    }
};

std::string TextOf(const FoundLink& link) {
    return std::string(link.element) + " " + std::string(link.attribute) + " [" +
           std::string(link.written) + "] [" + std::string(link.decoded) + "] " +
           std::to_string(link.place.line) + ":" + std::to_string(link.place.column);
}

std::vector<std::string> AnchorsOf(AnchorSet& set, const std::vector<std::string>& candidates) {
    std::vector<std::string> found;
    for (const std::string& anchor : candidates) {
        if (set.Contains(anchor)) {
            found.push_back(anchor);
        }
    }
    return found;
}

// The scan from start to end, on the caller's thread.
Scan Whole(const std::string& path, LinkReading reading) {
    PageReader::Storage storage;
    Scan scan;
    AnchorSet anchors;
    ScanPage(
        path, reading, storage, [&](const FoundLink& link) { scan.links.push_back(TextOf(link)); },
        0, reading == LinkReading::Html ? &anchors : nullptr);
    std::vector<std::string> every;
    ScanPageAnchors(path, storage, [&](std::string_view anchor) { every.emplace_back(anchor); });
    scan.anchors = every;
    return scan;
}

Scan InParts(const std::string& path, LinkReading reading, WorkPool& pool,
             const PagePartLayout& layout) {
    PageReader::Storage storage;
    const PageReader page(path, storage);
    Scan scan;
    AnchorSet anchors;
    ScanPageInParts(
        page.file(), path, reading, storage.Block(),
        [&](const FoundLink& link) { scan.links.push_back(TextOf(link)); },
        reading == LinkReading::Html ? &anchors : nullptr, &pool, layout);
    if (reading == LinkReading::Html) {
        // Every anchor the page has must be there; the set answers only whether it holds one.
        std::vector<std::string> every;
        ScanPageAnchors(path, storage,
                        [&](std::string_view anchor) { every.emplace_back(anchor); });
        scan.anchors = AnchorsOf(anchors, every);
    }
    return scan;
}

// Parts far smaller than a page, read a few bytes at a time, put a part's start and end and a
// read's end on every kind of byte: in a tag, a value, a comment, a script, a CR LF, a marker.
const std::array<PagePartLayout, 7> kLayouts = {{
    {1, 1, 1},
    {2, 3, 2},
    {3, 1, 3},
    {5, 7, 1},
    {13, 4, 3},
    {64, 64, 2},
    {700, 256, 4},
}};

// Each layout with workers for its jobs, and with none: the caller then scans every part.
void ExpectSameInParts(const std::string& path, LinkReading reading, const std::string& what) {
    Scan whole = Whole(path, reading);
    if (reading == LinkReading::Plain) {
        whole.anchors.clear();
    }
    WorkPool workers(4);
    WorkPool none(0);
    for (WorkPool* pool : {&workers, &none}) {
        for (const PagePartLayout& layout : kLayouts) {
            EXPECT_EQ(InParts(path, reading, *pool, layout), whole)
                << what << (reading == LinkReading::Html ? " read as HTML" : " by the plain rule")
                << ", parts of " << layout.partSize << " bytes read " << layout.readSize
                << " at a time in " << layout.jobs << " jobs on " << pool->threads() << " workers";
        }
    }
}

TEST(PageParts, FindWhatTheWholeScanFindsWhereverThePartsBeginAndEnd) {
    TempDir dir;
    struct Case {
        std::string_view what;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"links on many lines",
         "<a href=\"a.htm\">x</a> <img SRC=\"b.gif\">\n<td background=\"c.gif\">\n"
         "<a href=\"d.htm\"><a href=\"e.htm\">\n\n<a href='f.htm'>\n"},
        {"CR LF and lone CR line ends, a quote open across a line end",
         "<a href=\"a.htm\">\r\n<a href=\"b\r.htm\">\r<img src=\"c.gif\r\nd\">\r\r\n"
         "<a href=\"open\n<a href=\"e.htm\">"},
        {"the text ends at 0x1A", "<a href=\"a.htm\">\n<a href=\"b.htm\">\x1A<a href=\"c.htm\">\n"},
        {"no line end at all", std::string(40, ' ') + "<a href=\"a.htm\"><img src=\"b.gif\">"},
        {"a comment, a script and a style that hold tags",
         "<!-- <a href=\"no1.htm\"> -->\n<a href=\"a.htm\"><script>if (a<b) "
         "document.write('<a href=\"no2.htm\">');</script>\n<style>p<a{}</style>"
         "<a href=\"b.htm\"><!--> <a href=\"c.htm\"><!--x--!><a href=\"d.htm\">"},
        {"foreign content and CDATA",
         "<svg><a href=\"s.svg\"/><![CDATA[<a href=\"no.htm\">]]><use xlink:href=\"u.svg#i\"/>"
         "<foreignObject><a href=\"f.htm\"></foreignObject></svg><math><mi><a href=\"m.htm\">"
         "</mi></math><p><a href=\"p.htm\">"},
        {"a tag that spans lines, with < in its values",
         "<a\nhref\n=\n\"a<b.htm\"\nid='x<y' title=\"<<<\"><img\r\nsrc=b<c.gif alt=<>\n"},
        {"a base, srcset and character references",
         "<base href=\"sub/\"><img srcset=\"a.png 1x, b&amp;c.png 2x\" id=\"&eacute;\">"
         "<a name=\"n\" href=\"&#x41;.htm\">"},
        {"plaintext ends all tags", "<a href=\"a.htm\"><plaintext><a href=\"no.htm\">\n"},
        {"a tag cut off by the end of the page", "<a href=\"a.htm\">\n<a href=\"b.htm\""},
        // Parts of 700 bytes: the second has no tag and no line end, and the read that looks
        // for its start comes to the page's end in the third.
        {"a part that holds no start, then a short last part",
         "<a href=\"a.htm\">\n" + std::string(1393, 'x') + "<a href=\"b.htm\">\n" +
             std::string(20, 'y')},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Write("case.htm", c.page);
        for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
            ExpectSameInParts(path, reading, std::string(c.what));
        }
    }
}

// The pages of every construct the HTML reading knows, broken here and there, and the same with
// the markers of the plain rule put in among them.
TEST(PageParts, FindWhatTheWholeScanFindsOnRandomPages) {
    TempDir dir;
    RandomHtmlPages random(20270102);
    std::mt19937 plain(7);
    constexpr std::array<std::string_view, 10> kPlainBits = {
        "HREF=\"", "src=\"", "BackGround=\"", "\"", "\n", "\r", "\r\n", "x.htm", " ", "="};
    for (int round = 0; round < 60; ++round) {
        std::string page = random.Page();
        for (int bit = 0; bit < 20; ++bit) {
            const std::size_t at =
                std::uniform_int_distribution<std::size_t>(0, page.size())(plain);
            page.insert(at, kPlainBits[plain() % kPlainBits.size()]);
        }
        const std::string path = dir.Write("random.htm", page);
        for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
            ExpectSameInParts(path, reading, "random page " + std::to_string(round));
            if (HasFailure()) {
                return;  // the page stays for a look
            }
        }
    }
}

// A page big enough to be scanned in parts is, and the run's own scan finds the same in it as a
// scan of the same lines in a small page.
TEST(PageParts, ScanPageTakesBigPagesInParts) {
    TempDir dir;
    std::string line;
    for (int i = 0; i < 40; ++i) {
        line += "<p class=\"c\">text <!-- < --> <a href=\"p" + std::to_string(i) + ".htm\">x</a>\n";
    }
    std::string big;
    while (big.size() < 9 * 1024 * 1024) {
        big += line;
    }
    const std::string path = dir.Write("big.htm", big);
    WorkPool pool(3);
    ASSERT_TRUE(ScannedInParts(big.size(), &pool));
    ASSERT_FALSE(ScannedInParts(big.size(), nullptr));
    for (const LinkReading reading : {LinkReading::Plain, LinkReading::Html}) {
        PageReader::Storage storage;
        std::uint64_t links = 0;
        TextPlace last;
        ScanPage(
            path, reading, storage,
            [&](const FoundLink& link) {
                ++links;
                last = link.place;
            },
            0, nullptr, &pool);
        EXPECT_EQ(links, 40 * (big.size() / line.size()));
        EXPECT_EQ(last.line, 40 * (big.size() / line.size()));
        EXPECT_EQ(last.column, 39U);
    }
}

// A big page's base element still comes first, though it stands at the page's very end; without
// one, the links come as they stand.
TEST(PageParts, ABigPageHandsItsBaseFirstWhereverItStands) {
    TempDir dir;
    std::string big;
    while (big.size() < 9 * 1024 * 1024) {
        big += "<p><a href=\"p.htm\">x</a>\n";
    }
    for (const std::string& end : {std::string("<base href=\"sub/\">"), std::string("<b>")}) {
        const std::string path = dir.Write("big.htm", big + end);
        PageReader::Storage storage;
        std::vector<std::string> first;
        std::uint64_t links = 0;
        WorkPool pool(3);
        HandOutPage(
            path, LinkReading::Html, storage,
            [&](const FoundLink& link) {
                if (links++ < 2) {
                    first.push_back(std::string(link.element) + " " + std::string(link.written));
                }
            },
            tuning::kLinksKeptForBase, nullptr, &pool);
        const bool hasBase = end.starts_with("<base");
        EXPECT_EQ(first, (std::vector<std::string>{hasBase ? "base sub/" : "a p.htm", "a p.htm"}));
        EXPECT_EQ(links, big.size() / 25 + (hasBase ? 1 : 0));
    }
}

}  // namespace
}  // namespace zarvelingtop
