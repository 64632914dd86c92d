#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "CliProcess.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

constexpr char kSeeReport[] =
    "voor details zie : NotZarvelingtop.txt\nverstreken tijd (dd:uu:mm:ss): <tijd>\n";

class CommandLine : public ::testing::Test {
  protected:
    CliRun Run(const std::vector<std::string>& args) { return RunCli(args, site.path()); }

    TempDir site;
};

TEST_F(CommandLine, ExitsZeroWhenNothingIsMissing) {
    site.Write("index.htm", "<a href=\"index.htm\"><a href=\"http://example.org/\">");
    const CliRun result = Run({site.path()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, kSeeReport);
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "");
}

TEST_F(CommandLine, ExitsOneAndPrintsEveryReportLine) {
    site.Write("a.htm", "<img src=\"x.gif\">\n<img src=\"y.gif\">");
    site.Write("b.htm", "<a href=\"a.htm\">\n<a href=\"z.htm\">");
    const std::string a = site / "a.htm", b = site / "b.htm";

    const CliRun result = Run({site.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "x.gif --> in file: " + a + "\ny.gif --> in file: " + a +
                              "\nz.htm --> in file: " + b + "\n");
    EXPECT_EQ(result.err, kSeeReport);
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "x.gif --> in file: " + a +
                                                    "\r\ny.gif --> in file: " + a +
                                                    "\r\nz.htm --> in file: " + b + "\r\n");

    const CliRun quiet = Run({"-q", site.path()});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out, "");
}

TEST_F(CommandLine, RelativeStartDirectoryAndRecursiveOption) {
    site.Write("top/index.htm", "<a href=\"sub/page.htm\">");
    site.Write("top/sub/page.htm", "<img src=\"gone.gif\">");

    EXPECT_EQ(Run({"top"}).status, 0);
    const CliRun recursive = Run({"--recursive", "top"});
    EXPECT_EQ(recursive.status, 1);
    EXPECT_EQ(recursive.out, "gone.gif --> in file: top/sub/page.htm\n");
    EXPECT_EQ(site.Read("top/NotZarvelingtop.txt"), "gone.gif --> in file: top/sub/page.htm\r\n");
}

TEST_F(CommandLine, ExitsTwoWithAMessageNamingPathAndReason) {
    site.Write("file.txt", "");
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{}, "zarvelingtop-cli: Er is geen directorie opgegeven om in te beginnen.\n"},
        {{"  "}, "zarvelingtop-cli: Er is geen directorie opgegeven om in te beginnen.\n"},
        {{"missing"},
         "zarvelingtop-cli: Het rapport kan niet worden aangemaakt: missing/NotZarvelingtop.txt: "
         "No such file or directory\n"},
        {{"file.txt"},
         "zarvelingtop-cli: Het rapport kan niet worden aangemaakt: file.txt/NotZarvelingtop.txt: "
         "Not a directory\n"},
        {{"--bogus", "."},
         "zarvelingtop-cli: onbekende optie: --bogus\nProbeer 'zarvelingtop-cli --help'.\n"},
        {{"a", "b"},
         "zarvelingtop-cli: geef precies een directorie op\nProbeer 'zarvelingtop-cli --help'.\n"},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 2) << result.err;
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(CommandLine, KeepsTheLinesFoundBeforeAnUnreadablePage) {
    site.Write("a.htm", "<img src=\"gone.gif\">");
    ASSERT_EQ(symlink("nowhere", (site / "b.htm").c_str()), 0);

    const CliRun result = Run({"."});
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "gone.gif --> in file: ./a.htm\n");
    EXPECT_EQ(result.err,
              "voor details zie : NotZarvelingtop.txt\nverstreken tijd (dd:uu:mm:ss): <tijd>\n"
              "zarvelingtop-cli: Het bestand kan niet worden geopend: ./b.htm: No such file or "
              "directory\n");
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "gone.gif --> in file: ./a.htm\r\n");
}

TEST_F(CommandLine, ReportThatCannotBeWrittenExitsTwo) {
    site.Write("a.htm", "<img src=\"gone.gif\">");
    ASSERT_EQ(symlink("/dev/full", (site / "NotZarvelingtop.txt").c_str()), 0);
    const CliRun result = Run({"-q", "."});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("zarvelingtop-cli: Het rapport kan niet worden geschreven: "
                              "./NotZarvelingtop.txt: No space left on device\n"),
              std::string::npos)
        << result.err;
}

TEST_F(CommandLine, HelpAndVersion) {
    const CliRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Gebruik: zarvelingtop-cli [opties] DIR\n", 0), 0u) << help.out;
    const CliRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zarvelingtop-cli 1.00\n");
    EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt"));
}

}  // namespace
}  // namespace zarvelingtop
