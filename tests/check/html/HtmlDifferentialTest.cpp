// The HTML link and anchor scanners held against an independent reading of the standard:
// html5lib's tokenizer (Debian's python3-html5lib), driven by tests/check/html/html5lib_links.py.
// On random pages and on the pages of tests/data, both must find the same (line, element and
// attribute, decoded value) for every link value, and the same decoded anchors (what a fragment
// may name), as many times each; and with CSS read, the same links of the CSS of style elements
// and attributes too, which the reference reads with tinycss2.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "DebianPython.h"
#include "HexText.h"
#include "RandomHtmlPages.h"
#include "ReferenceTexts.h"
#include "ShownText.h"
#include "TempDir.h"
#include "html/HtmlLinkScanner.h"
#include "scan/PageScan.h"

namespace zarvelingtop {
namespace {

// What the scanner finds, as html5lib_links.py writes it (after the page number and the kind);
// and the links in full, to compare the page read whole with the page read in pieces.
struct Scanned {
    Findings comparable;
    Findings full;
    Findings anchors;
};

// The links of the page, and its anchors when they are asked for beside them; with CSS read,
// the links of its CSS too.
Scanned Scan(std::string_view page, const std::vector<std::size_t>& pieces, bool withAnchors,
             bool styles = false) {
    Scanned scanned;
    HtmlLinkScanner::AnchorSink anchorSink;
    if (withAnchors) {
        anchorSink = [&](std::string_view anchor) { scanned.anchors.push_back(HexText(anchor)); };
    }
    HtmlLinkScanner scanner(
        [&](const HtmlLink& link) {
            const std::string line = std::to_string(link.place.line);
            const std::string what = std::string(link.element) + " " + std::string(link.attribute);
            scanned.comparable.push_back(line + "\t" + what + "\t" + HexText(link.decoded));
            scanned.full.push_back(line + ":" + std::to_string(link.place.column) + " " + what +
                                   " " + HexText(link.raw));
        },
        std::move(anchorSink), styles);
    std::size_t at = 0;
    for (const std::size_t size : pieces) {
        if (!scanner.Scan(page.substr(at, size))) {
            break;
        }
        at += size;
    }
    scanner.Finish();
    std::sort(scanned.comparable.begin(), scanned.comparable.end());
    std::sort(scanned.anchors.begin(), scanned.anchors.end());
    return scanned;
}

// The anchors of a page that is not scanned for its links, read as the run reads it.
Findings AnchorsAlone(const std::string& path, PageReader::Storage& storage) {
    Findings anchors;
    ScanPageAnchors(path, storage,
                    [&](std::string_view anchor) { anchors.push_back(HexText(anchor)); });
    std::sort(anchors.begin(), anchors.end());
    return anchors;
}

// Parts what html5lib_links.py found in each page (after the page number: the kind, a tab and
// the finding) into its links and its anchors.
void SplitByKind(const std::vector<Findings>& found, std::vector<Findings>& links,
                 std::vector<Findings>& anchors) {
    links.assign(found.size(), {});
    anchors.assign(found.size(), {});
    for (std::size_t number = 0; number < found.size(); ++number) {
        for (const std::string& finding : found[number]) {
            const std::size_t kindEnd = finding.find('\t');
            const std::string kind = finding.substr(0, kindEnd);
            ASSERT_TRUE(kind == "link" || kind == "anchor") << finding;
            (kind == "link" ? links : anchors)[number].push_back(finding.substr(kindEnd + 1));
        }
    }
}

TEST(HtmlDifferential, FindsWhatHtml5libFindsOnRandomPagesAndTheTestSite) {
    constexpr int kRandomPages = 2500;
    TempDir dir;
    RandomHtmlPages random(20250117);
    ReferenceTexts inputs(dir);
    for (int number = 0; number < kRandomPages; ++number) {
        inputs.Add("page" + std::to_string(number) + ".htm", random.Page());
    }
    inputs.AddFilesBelow(ZARVELINGTOP_TEST_DATA, {".htm", ".html"});
    const std::vector<std::string>& paths = inputs.paths;
    const std::vector<std::string>& pages = inputs.texts;
    const std::string listPath = inputs.WriteList();
    const PythonRun run = RunDebianPython({ZARVELINGTOP_HTML5LIB_LINKS, listPath});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);
    const PythonRun withCss = RunDebianPython({ZARVELINGTOP_HTML5LIB_LINKS, "--css", listPath});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(withCss);
    ASSERT_EQ(withCss.status, 0);

    std::vector<Findings> expected;
    std::vector<Findings> expectedAnchors;
    std::vector<Findings> expectedWithCss;
    std::vector<Findings> unused;
    SplitByKind(inputs.FindingsOf(run.out), expected, expectedAnchors);
    SplitByKind(inputs.FindingsOf(withCss.out), expectedWithCss, unused);

    std::size_t compared = 0;
    std::size_t comparedAnchors = 0;
    std::size_t comparedCss = 0;
    int failures = 0;
    PageReader::Storage storage;
    for (std::size_t number = 0; number < pages.size() && failures < 5; ++number) {
        const std::string& page = pages[number];
        std::sort(expected[number].begin(), expected[number].end());
        std::sort(expectedAnchors[number].begin(), expectedAnchors[number].end());
        // The links alone, read whole, as without fragments; with the anchors beside them, read
        // in pieces: asking for anchors must change no link.
        const Scanned whole = Scan(page, {page.size()}, false);
        const Scanned pieces = Scan(page, random.Pieces(page.size()), true);
        const Findings alone = AnchorsAlone(paths[number], storage);
        // With CSS read, whole and in pieces.
        std::sort(expectedWithCss[number].begin(), expectedWithCss[number].end());
        const Scanned css = Scan(page, {page.size()}, false, true);
        const Scanned cssPieces = Scan(page, random.Pieces(page.size()), false, true);
        compared += whole.comparable.size();
        comparedAnchors += expectedAnchors[number].size();
        comparedCss += css.comparable.size() - whole.comparable.size();
        if (css.comparable != expectedWithCss[number] || cssPieces.full != css.full) {
            ++failures;
            ADD_FAILURE() << paths[number] << " with CSS read\nscanner:\n"
                          << Joined(css.comparable) << "html5lib and tinycss2:\n"
                          << Joined(expectedWithCss[number]) << "in pieces:\n"
                          << (cssPieces.full == css.full ? "  the same\n" : Joined(cssPieces.full))
                          << "page: " << ShownAsLiteral(page, 3000);
        }
        if (whole.comparable != expected[number] || pieces.full != whole.full ||
            pieces.anchors != expectedAnchors[number] || alone != expectedAnchors[number]) {
            ++failures;
            ADD_FAILURE() << paths[number] << "\nscanner:\n"
                          << Joined(whole.comparable) << "html5lib:\n"
                          << Joined(expected[number]) << "in pieces:\n"
                          << (pieces.full == whole.full ? "  the same\n" : Joined(pieces.full))
                          << "anchors beside the links, in pieces:\n"
                          << Joined(pieces.anchors) << "anchors alone:\n"
                          << Joined(alone) << "anchors of html5lib:\n"
                          << Joined(expectedAnchors[number])
                          << "page: " << ShownAsLiteral(page, 3000);
        }
    }
    // A generator that stopped making links or anchors would let every comparison pass.
    EXPECT_GT(compared, static_cast<std::size_t>(kRandomPages));
    EXPECT_GT(comparedAnchors, static_cast<std::size_t>(kRandomPages));
    EXPECT_GT(comparedCss, static_cast<std::size_t>(kRandomPages / 2));
}

}  // namespace
}  // namespace zarvelingtop
