// The CSS link scanner held against an independent reading of CSS Syntax Level 3: tinycss2
// (Debian's python3-tinycss2), driven by tests/check/css/tinycss2_links.py. On random stylesheets
// and style attributes, and on the stylesheets of tests/data, both must find the same (construct,
// line, column, decoded value) for every link value, as many times each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "DebianPython.h"
#include "RandomStylesheets.h"
#include "ShownText.h"
#include "TempDir.h"
#include "css/CssLinkScanner.h"

namespace zarvelingtop {
namespace {

using Findings = std::vector<std::string>;

std::string Hex(std::string_view bytes) {
    std::string hex;
    for (const char c : bytes) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
        hex += digits;
    }
    return hex;
}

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
                                         Hex(link.decoded));
            scanned.full.push_back(scanned.comparable.back() + " " + Hex(link.written) + " " +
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

std::string Joined(const Findings& findings) {
    std::string joined;
    for (const std::string& finding : findings) {
        joined += "  " + finding + "\n";
    }
    return joined;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CssDifferential, FindsWhatTinycss2FindsOnRandomStylesheetsAndTheTestData) {
    constexpr int kRandomTexts = 2500;
    TempDir dir;
    RandomStylesheets random(20270103);
    std::vector<std::string> paths;
    std::vector<std::string> texts;
    for (int number = 0; number < kRandomTexts; ++number) {
        texts.push_back(random.Text());
        // Every fourth one is read as a style attribute's declarations.
        const char* extension = number % 4 == 3 ? ".decl" : ".css";
        paths.push_back(dir.Write("text" + std::to_string(number) + extension, texts.back()));
    }
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ZARVELINGTOP_TEST_DATA)) {
        if (entry.is_regular_file() && entry.path().extension() == ".css") {
            paths.push_back(entry.path().string());
            texts.push_back(ReadFile(paths.back()));
        }
    }
    std::string list;
    for (const std::string& path : paths) {
        list += path + "\n";
    }
    const PythonRun run = RunDebianPython({ZARVELINGTOP_TINYCSS2_LINKS, dir.Write("list", list)});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);

    std::vector<Findings> expected(texts.size());
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        expected.at(std::stoul(line.substr(0, tab))).push_back(line.substr(tab + 1));
        start = end + 1;
    }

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
