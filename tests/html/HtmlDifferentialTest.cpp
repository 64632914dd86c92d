// The HTML link scanner held against an independent reading of the standard: html5lib's
// tokenizer (Debian's python3-html5lib), driven by tests/html/html5lib_links.py. On random pages
// and on the pages of tests/data, both must find the same (line, element and attribute, decoded
// value) for every link value, as many times each.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "DebianPython.h"
#include "RandomHtmlPages.h"
#include "ShownText.h"
#include "TempDir.h"
#include "read/HtmlLinkScanner.h"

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

// What the scanner finds, as html5lib_links.py writes it (after the page number); and in full,
// to compare the page read whole with the page read in pieces.
struct Scanned {
    Findings comparable;
    Findings full;
};

Scanned Scan(std::string_view page, const std::vector<std::size_t>& pieces) {
    Scanned scanned;
    HtmlLinkScanner scanner([&](const HtmlLink& link) {
        const std::string line = std::to_string(link.place.line);
        const std::string what = std::string(link.element) + " " + std::string(link.attribute);
        scanned.comparable.push_back(line + "\t" + what + "\t" + Hex(link.decoded));
        scanned.full.push_back(line + ":" + std::to_string(link.place.column) + " " + what + " " +
                               Hex(link.raw));
    });
    std::size_t at = 0;
    for (const std::size_t size : pieces) {
        if (!scanner.Scan(page.substr(at, size))) {
            break;
        }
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

TEST(HtmlDifferential, FindsWhatHtml5libFindsOnRandomPagesAndTheTestSite) {
    constexpr int kRandomPages = 2500;
    TempDir dir;
    RandomHtmlPages random(20250117);
    std::vector<std::string> paths;
    std::vector<std::string> pages;
    for (int number = 0; number < kRandomPages; ++number) {
        pages.push_back(random.Page());
        paths.push_back(dir.Write("page" + std::to_string(number) + ".htm", pages.back()));
    }
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ZARVELINGTOP_TEST_DATA)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".htm" || extension == ".html")) {
            paths.push_back(entry.path().string());
            pages.push_back(ReadFile(paths.back()));
        }
    }
    std::string list;
    for (const std::string& path : paths) {
        list += path + "\n";
    }
    const PythonRun run = RunDebianPython({ZARVELINGTOP_HTML5LIB_LINKS, dir.Write("list", list)});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);

    std::vector<Findings> expected(pages.size());
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t end = run.out.find('\n', start);
        const std::string line = run.out.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        expected.at(std::stoul(line.substr(0, tab))).push_back(line.substr(tab + 1));
        start = end + 1;
    }

    std::size_t compared = 0;
    int failures = 0;
    for (std::size_t number = 0; number < pages.size() && failures < 5; ++number) {
        const std::string& page = pages[number];
        std::sort(expected[number].begin(), expected[number].end());
        const Scanned whole = Scan(page, {page.size()});
        const Scanned pieces = Scan(page, random.Pieces(page.size()));
        compared += whole.comparable.size();
        if (whole.comparable != expected[number] || pieces.full != whole.full) {
            ++failures;
            ADD_FAILURE() << paths[number] << "\nscanner:\n"
                          << Joined(whole.comparable) << "html5lib:\n"
                          << Joined(expected[number]) << "in pieces:\n"
                          << (pieces.full == whole.full ? "  the same\n" : Joined(pieces.full))
                          << "page: " << ShownAsLiteral(page, 3000);
        }
    }
    // A generator that stopped making links would let every comparison pass.
    EXPECT_GT(compared, static_cast<std::size_t>(kRandomPages));
}

}  // namespace
}  // namespace zarvelingtop
