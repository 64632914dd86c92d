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

// The whole report for a small site, byte for byte: any change to what is found, skipped, or how
// a line is written shows here. scripts/regenerate-golden.sh writes the expected files anew.
void ExpectGoldenReport(const std::string& site, const std::vector<std::string>& options,
                        const std::string& expectedReport) {
    TempDir work;
    std::filesystem::copy(ZARVELINGTOP_TEST_DATA "/" + site, work / site,
                          std::filesystem::copy_options::recursive);
    std::vector<std::string> args = {"-q"};
    args.insert(args.end(), options.begin(), options.end());
    args.push_back(site);

    const CliRun result = RunCli(args, work.path());

    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(work.Read(site + "/NotZarvelingtop.txt"),
              OnThisSystem(TempDir::ReadFile(ZARVELINGTOP_TEST_DATA "/" + expectedReport)));
}

TEST(GoldenReport, SiteGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("site", {}, "site-report.txt");
}

// A site with what real sites hold (a minified line of links, single quotes and none, escaped
// sample code, links in comments and scripts, attribute names that end in "href", root paths,
// folder links, srcset, base elements, an 8-bit page), read both ways.
TEST(GoldenReport, HtmlSiteReadAsHtmlGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("html-site", {"-r", "--html"}, "html-site-report.txt");
}

TEST(GoldenReport, HtmlSiteReadByThePlainRuleGivesExactlyTheExpectedReport) {
    ExpectGoldenReport("html-site", {"-r"}, "html-site-plain-report.txt");
}

}  // namespace
}  // namespace zarvelingtop
