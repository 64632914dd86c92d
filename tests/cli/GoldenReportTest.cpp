#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace zarvelingtop {
namespace {

// The expected reports are Linux's. Windows joins the pages' paths with "\\" (only the page's part
// of a line says so), and reads a link written in the ANSI code page (Windows-1252 here) in that
// code page: html-site/latin1.html's "caf\xE9.html" finds café.html there.
std::string OnThisSystem(std::string report) {
#ifdef _WIN32
    constexpr std::string_view kFoundOnWindows =
        "caf\xE9.html --> in file: html-site/latin1.html\r\n";
    if (const std::size_t found = report.find(kFoundOnWindows);
        GetACP() == 1252 && found != std::string::npos) {
        report.erase(found, kFoundOnWindows.size());
    }
    constexpr std::string_view kPageFollows = " --> in file: ";
    for (std::size_t at = report.find(kPageFollows); at != std::string::npos;
         at = report.find(kPageFollows, at)) {
        at += kPageFollows.size();
        const std::size_t end = report.find("\r\n", at);
        std::replace(report.begin() + static_cast<std::ptrdiff_t>(at),
                     report.begin() + static_cast<std::ptrdiff_t>(end), '/', '\\');
    }
#endif
    return report;
}

// The gnu format's lines as this system writes them: as in the report, only the page's part
// (up to its first ":") changes.
std::string GnuOutputOnThisSystem(std::string out) {
#ifdef _WIN32
    for (std::size_t line = 0; line < out.size(); line = out.find('\n', line) + 1) {
        const std::size_t end = out.find(':', line);
        std::replace(out.begin() + static_cast<std::ptrdiff_t>(line),
                     out.begin() + static_cast<std::ptrdiff_t>(end), '/', '\\');
    }
#endif
    return out;
}

std::string Expected(const std::string& name) {
    return TempDir::ReadFile(ZARVELINGTOP_TEST_DATA "/" + name);
}

// The whole report for a small site, byte for byte: any change to what is found, skipped, or how
// a line is written shows here. scripts/regenerate-golden.sh writes the expected files anew. The
// checked folder is the copy of tests/data/site, or a folder in it; answers what the run wrote on
// standard output.
std::string ExpectGoldenReport(const std::string& site, const std::vector<std::string>& options,
                               const std::string& expectedReport, const std::string& checked = {}) {
    TempDir work;
    std::filesystem::copy(ZARVELINGTOP_TEST_DATA "/" + site, work / site,
                          std::filesystem::copy_options::recursive);
    // Named as the system names it, as the pages' paths in the report start with it.
    const std::string directory = checked.empty() ? site : site + TempDir::kSeparator + checked;
    std::vector<std::string> args = options;
    args.push_back(directory);

    const CliRun result = RunCli(args, work.path());

    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(work.Read(directory + "/NotZarvelingtop.txt"),
              OnThisSystem(Expected(expectedReport)));
    return result.out;
}

TEST(GoldenReport, SiteGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("site", {"-q"}, "site-report.txt");
}

// A site with what real sites hold (a minified line of links, single quotes and none, escaped
// sample code, links in comments and scripts, attribute names that end in "href", root paths,
// folder links, srcset, base elements, an 8-bit page), read both ways.
TEST(GoldenReport, HtmlSiteReadAsHtmlGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("html-site", {"-q", "-r", "--html"}, "html-site-report.txt");
}

TEST(GoldenReport, HtmlSiteReadByThePlainRuleGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("html-site", {"-q", "-r"}, "html-site-plain-report.txt");
}

// Fragments to the page itself, to earlier and later pages, to pages outside the checked folder
// and in a subfolder the run does not search, to a folder, an XHTML page, an image and a text
// file; #top and empty ones, escaped ones and ones in another case; ids in comments and scripts,
// names on a and on other elements. Standard output in the gnu format shows where each stands.
// The site root is the folder above the checked one, so that ".." may reach the page outside it.
TEST(GoldenReport, FragmentsSiteGivesExactlyTheExpectedReportAndPlaces) {
    const std::string out = ExpectGoldenReport(
        "fragments", {"--html", "--fragments", "--root=fragments", "--format=gnu"},
        "fragments-report.txt", "site");
    EXPECT_EQ(out, GnuOutputOnThisSystem(Expected("fragments-gnu.txt")));
}

// A site as a static site generator writes it for https://example.org/docs/ (clean URLs, root
// paths under the base path, absolute links to itself, a stylesheet that imports its fonts, a
// refresh, a noscript image, letters in another case), read as a folder, and as it is served.
TEST(GoldenReport, ServedSiteReadAsAFolderGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("served-site", {"-q", "-r", "--html"}, "served-site-folder-report.txt");
}

TEST(GoldenReport, ServedSiteReadAsServedGivesExactlyTheExpectedReportAndPlaces) {
    const std::string out =
        ExpectGoldenReport("served-site",
                           {"-r", "--html", "--site-url=https://example.org/docs/", "--clean-urls",
                            "--css", "--fragments", "--exact-case", "--format=gnu"},
                           "served-site-report.txt");
    EXPECT_EQ(out, GnuOutputOnThisSystem(Expected("served-site-gnu.txt")));
}

}  // namespace
}  // namespace zarvelingtop
