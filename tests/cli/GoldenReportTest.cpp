#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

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
              TempDir::ReadFile(ZARVELINGTOP_TEST_DATA "/" + expectedReport));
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
