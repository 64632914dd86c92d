// The CSS link scanner held against an independent reading of CSS Syntax Level 3: tinycss2
// (Debian's python3-tinycss2), driven by tests/check/css/tinycss2_links.py. On random stylesheets
// and style attributes, and on the stylesheets of tests/data, both must find the same (construct,
// line, column, decoded value) for every link value, as many times each.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "DebianPython.h"
#include "HexText.h"
#include "RandomStylesheets.h"
#include "ReferenceTexts.h"
#include "ShownText.h"
#include "TempDir.h"
#include "css/CssLinkScanner.h"

namespace zarvelingtop {
namespace {

// What the scanner finds, as tinycss2_links.py writes it (after the text's number), sorted; and
// the links with their written bytes, to compare the text read whole with the text in pieces.
struct Scanned {
    Findings comparable;
    Findings full;
};

Scanned Scan(std::string_view text, CssLinkScanner::Text kind,
             const std::vector<std::size_t>& pieces) {
    Scanned scanned;
    CssLinkScanner scanner(
        [&](const CssLink& link) {
            const std::string place =
                std::to_string(link.place.line) + "\t" + std::to_string(link.place.column);
            scanned.comparable.push_back(std::string(link.construct) + "\t" + place + "\t" +
                                         HexText(link.decoded));
            scanned.full.push_back(scanned.comparable.back() + " " + HexText(link.written) + " " +
                                   std::to_string(link.offset));
        },
        kind);
    std::size_t at = 0;
    for (const std::size_t size : pieces) {
        scanner.Scan(text.substr(at, size));
        at += size;
    }
    scanner.Finish();
    std::sort(scanned.comparable.begin(), scanned.comparable.end());
    return scanned;
}

TEST(CssDifferential, FindsWhatTinycss2FindsOnRandomStylesheetsAndTheTestData) {
    constexpr int kRandomTexts = 2500;
    TempDir dir;
    RandomStylesheets random(20270103);
    ReferenceTexts inputs(dir);
    for (int number = 0; number < kRandomTexts; ++number) {
        // Every fourth one is read as a style attribute's declarations.
        const char* extension = number % 4 == 3 ? ".decl" : ".css";
        inputs.Add("text" + std::to_string(number) + extension, random.Text());
    }
    inputs.AddFilesBelow(ZARVELINGTOP_TEST_DATA, {".css"});
    const std::vector<std::string>& paths = inputs.paths;
    const std::vector<std::string>& texts = inputs.texts;
    const PythonRun run = RunDebianPython({ZARVELINGTOP_TINYCSS2_LINKS, inputs.WriteList()});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);

    std::vector<Findings> expected = inputs.FindingsOf(run.out);

    std::size_t compared = 0;
    int failures = 0;
    for (std::size_t number = 0; number < texts.size() && failures < 5; ++number) {
        const std::string& text = texts[number];
        const CssLinkScanner::Text kind = paths[number].ends_with(".decl")
                                              ? CssLinkScanner::Text::Declarations
                                              : CssLinkScanner::Text::Stylesheet;
        std::sort(expected[number].begin(), expected[number].end());
        const Scanned whole = Scan(text, kind, {text.size()});
        const Scanned pieces = Scan(text, kind, random.Pieces(text.size()));
        compared += whole.comparable.size();
        if (whole.comparable != expected[number] || pieces.full != whole.full) {
            ++failures;
            ADD_FAILURE() << paths[number] << "\nscanner:\n"
                          << Joined(whole.comparable) << "tinycss2:\n"
                          << Joined(expected[number]) << "in pieces:\n"
                          << (pieces.full == whole.full ? "  the same\n" : Joined(pieces.full))
                          << "text: " << ShownAsLiteral(text, 3000);
        }
    }
    // A generator that stopped making links would let every comparison pass.
    EXPECT_GT(compared, static_cast<std::size_t>(kRandomTexts));
}

}  // namespace
}  // namespace zarvelingtop
