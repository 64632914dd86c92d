#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "CliProcess.h"
#include "CommandLine.h"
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
        {{"missing"}, "zarvelingtop-cli: De directorie bestaat niet: missing\n"},
        {{"file.txt"}, "zarvelingtop-cli: Het opgegeven pad is geen directorie: file.txt\n"},
        {{"--bogus", "."},
         "zarvelingtop-cli: onbekende optie: --bogus\nProbeer 'zarvelingtop-cli --help'.\n"},
        {{"a", "b"},
         "zarvelingtop-cli: geef precies een directorie op\nProbeer 'zarvelingtop-cli --help'.\n"},
        // The options of the HTML reading.
        {{"--root", ".", "."},
         "zarvelingtop-cli: --root en --index gelden alleen met --html\nProbeer "
         "'zarvelingtop-cli --help'.\n"},
        {{"--index=start.html", "."},
         "zarvelingtop-cli: --root en --index gelden alleen met --html\nProbeer "
         "'zarvelingtop-cli --help'.\n"},
        {{".", "--html", "--root"},
         "zarvelingtop-cli: optie --root verwacht een waarde\nProbeer 'zarvelingtop-cli "
         "--help'.\n"},
        {{"--html", "--root=", "."},
         "zarvelingtop-cli: optie --root verwacht een waarde\nProbeer 'zarvelingtop-cli "
         "--help'.\n"},
        {{"--html", "--index", "", "."},
         "zarvelingtop-cli: optie --index verwacht een waarde\nProbeer 'zarvelingtop-cli "
         "--help'.\n"},
        {{"--html", "--root=nowhere", "."},
         "zarvelingtop-cli: de hoofdmap van --root is geen directorie: nowhere\nProbeer "
         "'zarvelingtop-cli --help'.\n"},
        {{"--html", "--root", "file.txt", "."},
         "zarvelingtop-cli: de hoofdmap van --root is geen directorie: file.txt\nProbeer "
         "'zarvelingtop-cli --help'.\n"},
        {{"--htm", "."},
         "zarvelingtop-cli: onbekende optie: --htm\nProbeer 'zarvelingtop-cli --help'.\n"},
        {{"--html", "--rooted=.", "."},
         "zarvelingtop-cli: onbekende optie: --rooted=.\nProbeer 'zarvelingtop-cli --help'.\n"},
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
    CliSetup setup;
    setup.workingDirectory = site.path();
    setup.fileSizeLimit = 10;  // room for a part of the line only
    const CliRun result = RunCli({"-q", "."}, setup);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("zarvelingtop-cli: Het rapport kan niet worden geschreven: "
                              "./NotZarvelingtop.txt: File too large\n"),
              std::string::npos)
        << result.err;
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "");
}

// Lines found but not shown are still found: when standard output fails, the run goes on to a
// whole report and then says what was lost.
TEST_F(CommandLine, LostOutputIsAnErrorButTheReportStaysWhole) {
    site.Write("a.htm", "<img src=\"x.gif\">\n<img src=\"y.gif\">");
    const std::string dir = site.path();
    const char* argv[] = {"zarvelingtop-cli", dir.c_str()};
    std::ostream lost(nullptr);
    std::ostringstream err;

    EXPECT_EQ(cli::RunCommandLine(2, argv, lost, err, 0), cli::kExitError);
    EXPECT_TRUE(err.str().ends_with(
        "\nzarvelingtop-cli: de standaarduitvoer kon niet worden geschreven; het rapport is wel "
        "volledig: " +
        dir + "/NotZarvelingtop.txt\n"))
        << err.str();
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "x.gif --> in file: " + dir + "/a.htm\r\n" +
                                                    "y.gif --> in file: " + dir + "/a.htm\r\n");
}

TEST_F(CommandLine, ReaderThatStopsEarlyDoesNotCutTheReportShort) {
    constexpr int kLines = 100000;
    std::string page;
    for (int i = 0; i < kLines; ++i) {
        page += "<img src=\"gone.gif\">\n";
    }
    site.Write("a.htm", page);

    // The checker writes far more than a pipe holds, so it meets the closed pipe for sure.
    const std::string command =
        "cd '" + site.path() + "' && exec '" + std::string(ZARVELINGTOP_CLI) + "' .";
    std::FILE* reader = popen(command.c_str(), "r");
    ASSERT_NE(reader, nullptr);
    char first[64];
    ASSERT_NE(std::fgets(first, sizeof first, reader), nullptr);
    EXPECT_STREQ(first, "gone.gif --> in file: ./a.htm\n");
    const int status = pclose(reader);

    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), cli::kExitError);
    const std::string report = site.Read("NotZarvelingtop.txt");
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), kLines);
}

// The pages come in the order of the user's locale, as the window lists them; the C locale keeps
// byte order.
TEST_F(CommandLine, ListsPagesInTheUsersCollation) {
    for (const char* name : {"Z.htm", "\xC3\xA9.htm", "e.htm", "f.htm"}) {
        site.Write(name, "<a href=\"weg.htm\">");
    }
    const auto reportIn = [&](const char* locale) {
        setenv("LC_ALL", locale, 1);
        const CliRun result = Run({"-q", "."});
        unsetenv("LC_ALL");
        EXPECT_EQ(result.status, 1) << result.err;
        return site.Read("NotZarvelingtop.txt");
    };
    const auto line = [](const std::string& page) {
        return "weg.htm --> in file: ./" + page + "\r\n";
    };
    EXPECT_EQ(reportIn("nl_NL.UTF-8"),
              line("e.htm") + line("\xC3\xA9.htm") + line("f.htm") + line("Z.htm"));
    EXPECT_EQ(reportIn("C"), line("e.htm") + line("f.htm") + line("Z.htm") + line("\xC3\xA9.htm"));
}

// Each option of the HTML reading in both its forms; the pages are read as HTML only when asked.
TEST_F(CommandLine, HtmlRootAndIndexOptions) {
    site.Write("top/index.htm", "<a href='/docs/'><a href=\"sub/\"><img src=/logo.gif>");
    site.Write("top/sub/index.html", "");
    site.Write("top/docs/start.html", "");
    site.Write("other/logo.gif", "");
    const std::string page = "top/index.htm";
    const auto report = [&](const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& value : lines) {
            text += value + " --> in file: " + page + "\n";
        }
        return text;
    };
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"top"}, ""},  // the plain rule reads only double quotes
        {{"--html", "top"}, report({"/docs/", "/logo.gif"})},
        {{"--html", "--root", "other", "top"}, report({"/docs/"})},
        {{"--html", "--root=other", "top"}, report({"/docs/"})},
        {{"--root=top", "--html", "--index", "start.html", "top"}, report({"sub/", "/logo.gif"})},
        {{"--html", "--index=start.html", "--index=index.html", "top"}, report({"/logo.gif"})},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, c.out.empty() ? 0 : 1) << result.err;
        EXPECT_EQ(result.out, c.out) << "arguments: " << testing::PrintToString(c.args);
    }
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
