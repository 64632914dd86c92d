#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "CliProcess.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

// The whole report for a small site, byte for byte: any change to what is found, skipped, or how
// a line is written shows here. scripts/regenerate-golden.sh writes the expected file anew.
TEST(GoldenReport, SiteGivesExactlyTheExpectedReport) {
    TempDir work;
    std::filesystem::copy(ZARVELINGTOP_TEST_DATA "/site", work / "site",
                          std::filesystem::copy_options::recursive);

    const CliRun result = RunCli({"-q", "site"}, work.path());

    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(work.Read("site/NotZarvelingtop.txt"),
              TempDir::ReadFile(ZARVELINGTOP_TEST_DATA "/site-report.txt"));
}

}  // namespace
}  // namespace zarvelingtop
