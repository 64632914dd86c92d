// What the command-line checker does for CI: the summary, a run that checks nothing, the ignore
// rules, the report where CI wants it, and only the pages that changed.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "CliProcess.h"
#include "CommandLine.h"
#include "InProcessRun.h"
#include "MissingLine.h"
#include "RunSummary.h"
#include "TempDir.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace zarvelingtop {
namespace {

// The first four counts are shown even when zero; the later ones appear only when they are not.
// Noun and verb follow the number, as in "1 ontbreekt" against "0 ontbreken".
TEST(RunSummary, SaysEachCountInDutch) {
    const struct {
        RunCounts counts;
        std::string line;
    } cases[] = {
        {{}, "0 pagina's gelezen, 0 verwijzingen gecontroleerd, 0 ontbreken, 0 genegeerd"},
        {{.pagesRead = 1, .valuesChecked = 1, .missing = 1, .valuesIgnored = 1},
         "1 pagina gelezen, 1 verwijzing gecontroleerd, 1 ontbreekt, 1 genegeerd"},
        {{.pagesRead = 530, .valuesChecked = 61204, .missing = 1451, .valuesIgnored = 12},
         "530 pagina's gelezen, 61.204 verwijzingen gecontroleerd, 1.451 ontbreken, 12 genegeerd"},
        {{.pagesRead = 2, .valuesChecked = 1234567, .pagesExcluded = 1, .pathsPassedOver = 3},
         "2 pagina's gelezen, 1.234.567 verwijzingen gecontroleerd, 0 ontbreken, 0 genegeerd, 1 "
         "pagina uitgesloten, 3 opgegeven paden geen HTML-pagina"},
        {{.pagesExcluded = 1000, .pathsPassedOver = 1},
         "0 pagina's gelezen, 0 verwijzingen gecontroleerd, 0 ontbreken, 0 genegeerd, 1.000 "
         "pagina's uitgesloten, 1 opgegeven pad geen HTML-pagina"},
        {{.pagesRead = 2, .valuesChecked = 9, .valuesOnOtherSites = 1, .stylesheetsRead = 3},
         "2 pagina's gelezen, 9 verwijzingen gecontroleerd, 0 ontbreken, 0 genegeerd, 1 "
         "verwijzing naar een andere site op de host, 3 stylesheets gelezen"},
        {{.valuesOnOtherSites = 2, .stylesheetsRead = 1},
         "0 pagina's gelezen, 0 verwijzingen gecontroleerd, 0 ontbreken, 0 genegeerd, 2 "
         "verwijzingen naar een andere site op de host, 1 stylesheet gelezen"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cli::SummaryLine(c.counts), c.line);
    }
    // The edges of the grouping: three digits get no dot, and the largest 64-bit number has 20
    // digits, so its first group is only two long.
    EXPECT_EQ(cli::WithThousands(999), "999");
    EXPECT_EQ(cli::WithThousands(18446744073709551615u), "18.446.744.073.709.551.615");
}

class CiOptions : public ::testing::Test {
  protected:
    // What the expected counts below rest on: index.html has three checked values, of which
    // docs/a.html exists, and one ignored through its attribute. The two pages in docs have one
    // missing value each. Together that is 3 pages, 5 checked, 4 missing and 1 ignored.
    CiOptions() {
        site.Write("site/index.html",
                   "<a href=\"gone.html\"><a href=\"whatsnew/changelog.html\">\n"
                   "<a href=\"docs/a.html\"><img data-zarvelingtop-ignore src=\"later.png\">");
        site.Write("site/docs/a.html", "<a href=\"../whatsnew/changelog.html\">");
        site.Write("site/docs/genindex.html", "<a href=\"missing.html\">");
    }

    // Runs the program with the site's parent folder as its working directory, so relative
    // arguments start with "site". The error text expected from such a run has "<tijd>" and
    // "<samenvatting>" in place of the time and the counts; tests that need the real counts use
    // ErrorsOf.
    CliRun Run(const std::vector<std::string>& args) { return RunCli(args, site.path()); }

    // The error stream of a run in this process, summary and all.
    std::string ErrorsOf(const std::vector<std::string>& args, int expectedStatus) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunInProcess(args, out, err), expectedStatus);
        // The elapsed time differs from run to run, so its whole line is cut out and the rest can
        // be compared exactly.
        static const std::regex elapsed("verstreken tijd[^\n]*\n");
        return std::regex_replace(err.str(), elapsed, "");
    }

    TempDir site;
};

// After the closing message and the time, in every format and with -q.
TEST_F(CiOptions, TheSummaryEndsEveryRun) {
    const std::string dir = site / "site";
    const std::string summary =
        "voor details zie : NotZarvelingtop.txt\n3 pagina's gelezen, 5 verwijzingen "
        "gecontroleerd, 4 ontbreken, 1 genegeerd\n";
    // The summary goes to the error stream, so it must be the same whichever format fills the
    // output.
    for (const char* format : {"report", "gnu", "json", "github", "sarif", "junit"}) {
        EXPECT_EQ(ErrorsOf({"-r", "--html", "--format", format, dir}, 1), summary) << format;
        EXPECT_EQ(ErrorsOf({"-q", "-r", "--html", "--format", format, dir}, 1), summary) << format;
    }
    // Here "changelog" takes out two values, which with the one ignored by its attribute makes 3.
    // Leaving out genindex.html drops a page and its value, so gone.html and docs/a.html are the 2
    // checked, and only the first is missing.
    EXPECT_EQ(
        ErrorsOf({"-r", "--html", "--exclude", "changelog", "--exclude-page", "genindex.*", dir},
                 1),
        "voor details zie : NotZarvelingtop.txt\n2 pagina's gelezen, 2 verwijzingen "
        "gecontroleerd, 1 ontbreekt, 3 genegeerd, 1 pagina uitgesloten\n");
}

TEST_F(CiOptions, ARunThatChecksNothingFails) {
    // The error text shared by the runs that find no page; the case for "." adds a hint after it.
    const std::string none =
        "Er zijn geen HTMLbestanden gevonden.\nverstreken tijd "
        "(dd:uu:mm:ss): <tijd>\n<samenvatting>\n";
    site.Write("empty/notes.txt", "");
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"site/docs"},
         1,
         "voor details zie : NotZarvelingtop.txt\nverstreken tijd (dd:uu:mm:ss): "
         "<tijd>\n<samenvatting>\n"},
        {{"."},
         2,
         none + "zarvelingtop-cli: de onderliggende directories bevatten 3 HTML-bestanden; "
                "gebruik -r\n"},
        {{"empty"}, 2, none},
        {{"-r", "empty"}, 2, none},
        {{"--exclude-page", "**", "-r", "site"}, 2, none},
        // Pages named that are no pages: nothing to do, which is no fault.
        {{"site", TempDir::Native("site/style.css")}, 0, none},
    };
    // Status 2 covers a folder with no page, pages that lie only in subfolders, and pages that
    // were all excluded. The last case differs because the caller named something that is not
    // HTML: style.css is passed over, although the fixture never writes it, and the run succeeds.
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << testing::PrintToString(c.args);
        EXPECT_EQ(result.err, c.err) << testing::PrintToString(c.args);
    }
    EXPECT_TRUE(std::filesystem::exists(TempDir::SystemPath(site / "NotZarvelingtop.txt")))
        << "the empty report is written as before";
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "");
}

TEST_F(CiOptions, IgnoreRulesLeaveOutValuesAndPages) {
    // The first case is the yardstick, with all four missing values; each later case must lose
    // exactly the lines its rules cover. A value pattern is searched in the value as the page
    // writes it, so "changelog\\.html$" hits both spellings and "^gone" only one. A page pattern
    // without a slash, such as genindex.html, also matches in a subfolder, "docs/" covers a whole
    // folder, and "/index.html" names the page at the top.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"-r", "--html", "site"},
         MissingLine("gone.html", "site/index.html") +
             MissingLine("whatsnew/changelog.html", "site/index.html") +
             MissingLine("../whatsnew/changelog.html", "site/docs/a.html") +
             MissingLine("missing.html", "site/docs/genindex.html")},
        {{"-r", "--html", "--exclude", "changelog\\.html$", "site"},
         MissingLine("gone.html", "site/index.html") +
             MissingLine("missing.html", "site/docs/genindex.html")},
        {{"-r", "--html", "--exclude=^gone", "--exclude=^missing", "site"},
         MissingLine("whatsnew/changelog.html", "site/index.html") +
             MissingLine("../whatsnew/changelog.html", "site/docs/a.html")},
        {{"-r", "--html", "--exclude-page", "docs/", "site"},
         MissingLine("gone.html", "site/index.html") +
             MissingLine("whatsnew/changelog.html", "site/index.html")},
        {{"-r", "--html", "--exclude-page=genindex.html", "--exclude-page", "/index.html", "site"},
         MissingLine("../whatsnew/changelog.html", "site/docs/a.html")},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        // Each case leaves at least one value missing, so the status stays 1 throughout.
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
    }
    // A broken pattern ends the run as a usage fault with status 2, before any page is reported.
    const CliRun bad = Run({"--exclude", "(", "site"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err,
              "zarvelingtop-cli: geen geldige reguliere expressie voor --exclude: (\nProbeer "
              "'zarvelingtop-cli --help'.\n");
    site.Write("zarvelingtop.toml", "exclude = [\"ok\",\n  \"[\"]\n");
    const CliRun badKey = Run({"site"});
    EXPECT_EQ(badKey.err,
              "zarvelingtop-cli: zarvelingtop.toml:2: geen geldige reguliere expressie voor "
              "exclude: [\n");
}

// A pattern that the run could not search in one pass over a value is refused with the reason,
// and a long one is shown by its start; a long value is searched like any other.
TEST_F(CiOptions, PatternsAreSearchedInOnePassOverAValue) {
    // A back reference has no place in a one-pass search, and 5000 bytes is over the limit of
    // 4,096. The message shows the first 80 bytes of the long pattern and then three dots.
    const struct {
        std::string pattern;
        std::string err;
    } refused[] = {
        {"(a)\\1",
         "geen geldige reguliere expressie voor --exclude (terugverwijzingen zoals \\1 worden "
         "niet ondersteund): (a)\\1"},
        {std::string(5000, 'a'),
         "geen geldige reguliere expressie voor --exclude (langer dan "
         "4.096 bytes): " +
             std::string(80, 'a') + "..."},
    };
    for (const auto& c : refused) {
        const CliRun result = Run({"--html", "--exclude", c.pattern, "site"});
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err,
                  "zarvelingtop-cli: " + c.err + "\nProbeer 'zarvelingtop-cli --help'.\n");
    }
    // Both values are over 65,536 characters long, and a star around an alternation, as in the
    // second pattern, is what makes a backtracking matcher go very deep on such input. Both must
    // be ignored, which with later.png makes 3. The 3 values checked are those of index.html,
    // since genindex.html is left out.
    site.Write("site/docs/a.html", "<img src=\"data:image/png;base64," + std::string(1 << 16, 'A') +
                                       "\"><img src=\"" + std::string(1 << 16, 'A') + ".png\">");
    EXPECT_EQ(ErrorsOf({"-r", "--html", "-q", "--no-report", "--exclude", "^data:.*A$", "--exclude",
                        "(A|B)*\\.png$", "--exclude-page", "genindex.html", site / "site"},
                       1),
              "2 pagina's gelezen, 3 verwijzingen gecontroleerd, 2 ontbreken, 3 genegeerd, 1 "
              "pagina uitgesloten\n");
}

TEST_F(CiOptions, TheReportGoesWhereItIsToldOrNowhere) {
    // The folder for the report is not made by the program: this run fails, and the same report
    // path works once the test has created the folder.
    const CliRun elsewhere = Run({"--report", "out/links.txt", "site"});
    EXPECT_EQ(elsewhere.status, 2) << "no such folder";
    std::filesystem::create_directory(TempDir::SystemPath(site / "out"));
    const CliRun there = Run({"--html", "--report", TempDir::Native("out/links.txt"), "site"});
    EXPECT_EQ(there.status, 1) << there.err;
    EXPECT_EQ(there.err, "voor details zie : " + TempDir::Native("out/links.txt") +
                             "\nverstreken tijd (dd:uu:mm:ss): <tijd>\n<samenvatting>\n");
    // The lines of the report end in CR LF on each platform.
    EXPECT_EQ(site.Read("out/links.txt"),
              "gone.html --> in file: " + TempDir::Native("site/index.html") +
                  "\r\nwhatsnew/changelog.html --> in file: " + TempDir::Native("site/index.html") +
                  "\r\n");
    // A report sent elsewhere must not leave one under the default name in the checked folder as
    // well.
    EXPECT_FALSE(std::filesystem::exists(TempDir::SystemPath(site / "site/NotZarvelingtop.txt")));

    const CliRun nowhere = Run({"--no-report", "--html", "site"});
    EXPECT_EQ(nowhere.status, 1);
    EXPECT_EQ(nowhere.out, MissingLine("gone.html", "site/index.html") +
                               MissingLine("whatsnew/changelog.html", "site/index.html"));
    // Without a report the line that points to it disappears too, but status, output, time and
    // summary stay.
    EXPECT_EQ(nowhere.err, "verstreken tijd (dd:uu:mm:ss): <tijd>\n<samenvatting>\n");
    EXPECT_FALSE(std::filesystem::exists(TempDir::SystemPath(site / "site/NotZarvelingtop.txt")));

    // The report's rules hold wherever it goes.
    const CliRun page = Run({"--report=" + TempDir::Native("site/report.html"), "site"});
    EXPECT_EQ(page.status, 2);
    EXPECT_EQ(page.err, "zarvelingtop-cli: Het rapport kan niet worden aangemaakt: " +
                            TempDir::Native("site/report.html") +
                            ": een HTML-pagina, die zelf gecontroleerd zou worden\n");
    // Relies on the folder "out" created above: the name exists, but as a directory, and the
    // message must say so.
    const CliRun folder = Run({"--report=out", "site"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err,
              "zarvelingtop-cli: Het rapport kan niet worden aangemaakt: out: geen "
              "gewoon bestand maar een directorie\n");
}

TEST_F(CiOptions, OnlyTheNamedPagesAreChecked) {
    // A list as it may come from another tool: CR LF and LF mixed, an empty line, and README.md,
    // which is no page and is passed over.
    site.Write("changed.txt", TempDir::Native("site/docs/a.html") + "\r\n\n" +
                                  TempDir::Native("README.md") + "\n" +
                                  TempDir::Native("site/docs/genindex.html") + "\n");
    // The pages in docs are reached without -r because they are named. The output follows the
    // order of the site and not that of the arguments: the second case names docs/a.html first,
    // yet index.html comes first. The last case joins a list with a page given as an argument, and
    // --exclude-page still drops a.html from the list.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"--html", "site", TempDir::Native("site/docs/a.html")},
         MissingLine("../whatsnew/changelog.html", "site/docs/a.html")},
        {{"--html", "site", site / "site/docs/a.html", TempDir::Native("site/index.html")},
         MissingLine("gone.html", "site/index.html") +
             MissingLine("whatsnew/changelog.html", "site/index.html") +
             MissingLine("../whatsnew/changelog.html", "site/docs/a.html")},
        {{"--pages-from", "changed.txt", "site"},
         MissingLine("../whatsnew/changelog.html", "site/docs/a.html") +
             MissingLine("missing.html", "site/docs/genindex.html")},
        {{"--html", "--pages-from=changed.txt", "--exclude-page=a.html", "site",
          TempDir::Native("site/index.html")},
         MissingLine("gone.html", "site/index.html") +
             MissingLine("whatsnew/changelog.html", "site/index.html") +
             MissingLine("missing.html", "site/docs/genindex.html")},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
    }
    // A list of names each ended by a NUL (git diff -z), which may hold line breaks.
#ifndef _WIN32
    site.Write("site/regel\nbreuk.html", "<a href=\"weg.html\">");
    // The length is given because a string made from the literal alone would stop at the first
    // NUL. The 50 bytes are names of 21, 9 and 16 bytes with four NULs, two of them in a row, so
    // an empty name must be passed over as well.
    site.Write("changed0.txt",
               std::string("site/regel\nbreuk.html\0README.md\0\0site/docs/a.html\0", 50));
    const CliRun nul = Run({"--html", "--pages-from", "changed0.txt", "site"});
    EXPECT_EQ(nul.status, 1) << nul.err;
    // The line break in the page name is printed as "?", so a name cannot split a line of the
    // output.
    EXPECT_EQ(nul.out, MissingLine("weg.html", "site/regel?breuk.html") +
                           MissingLine("../whatsnew/changelog.html", "site/docs/a.html"));
#endif
    // An HTML page outside the checked folder is a fault, whereas README.md in the list was
    // skipped. The page does not exist either, yet the message is about its place.
    const CliRun outside = Run({"site", "changed.html"});
    EXPECT_EQ(outside.status, 2);
    EXPECT_EQ(outside.err,
              "zarvelingtop-cli: De pagina ligt niet in de gecontroleerde "
              "directorie: changed.html\n");
    // Two folders named: as before the pages could be named, a fault, not a run that checks
    // nothing and succeeds.
    const CliRun twoFolders = Run({"site", TempDir::Native("site/docs")});
    EXPECT_EQ(twoFolders.status, 2);
    EXPECT_EQ(twoFolders.err,
              "zarvelingtop-cli: geef precies een directorie op: " + TempDir::Native("site/docs") +
                  "\nProbeer 'zarvelingtop-cli --help'.\n");
    // Inside the checked folder a named page must exist; this is the page that index.html links to
    // in vain.
    const CliRun missing = Run({"site", TempDir::Native("site/gone.html")});
    EXPECT_EQ(missing.err, "zarvelingtop-cli: De pagina bestaat niet: " +
                               TempDir::Native("site/gone.html") + "\n");
    const CliRun unreadable = Run({"--pages-from", "nope.txt", "site"});
    EXPECT_EQ(unreadable.status, 2);
    // The system's own wording is taken from the library, so the test does not depend on how the
    // platform phrases the error.
    EXPECT_EQ(unreadable.err,
              "zarvelingtop-cli: de lijst van pagina's kan niet worden gelezen: nope.txt: " +
                  std::generic_category().message(ENOENT) + "\n");
#ifndef _WIN32
    // A directory can be opened for reading on Linux and fails only when it is read, so the error
    // of the read has to be reported too and not taken for an empty list.
    const CliRun folder = Run({"--pages-from", "site", "site"});
    EXPECT_EQ(folder.err,
              "zarvelingtop-cli: de lijst van pagina's kan niet worden gelezen: site: " +
                  std::generic_category().message(EISDIR) + "\n");
#endif
}

// As `git diff --name-only | zarvelingtop-cli --pages-from - site` gives them.
#ifndef _WIN32
TEST_F(CiOptions, PagesFromStandardInput) {
    // The shell gets a backslash and an "n" inside single quotes, and printf turns them into line
    // breaks. The checker is last in the pipeline, so its exit status is the one pclose returns.
    // Its error stream is dropped because only the output is compared.
    const std::string command = "cd '" + site.path() +
                                "' && printf 'site/docs/a.html\\nx.css\\n' | '" + ZARVELINGTOP_CLI +
                                "' --no-config --pages-from - site 2>/dev/null";
    std::FILE* reader = popen(command.c_str(), "r");
    ASSERT_NE(reader, nullptr);
    std::string out;
    char buffer[256];
    // Reads until nothing more comes before closing the pipe, so that the checker is not cut off
    // while it still writes.
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, reader)) > 0;) {
        out.append(buffer, got);
    }
    const int status = pclose(reader);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(out, MissingLine("../whatsnew/changelog.html", "site/docs/a.html"));
}
#endif

// The keys of these options, with their paths relative to the file's folder.
TEST_F(CiOptions, TheirKeysInTheConfigFile) {
    // The run starts one folder above conf, so "../site" and "links.txt" lead to the right places
    // only when they are taken from the folder of the file. The two exclusions leave gone.html as
    // the only missing value.
    site.Write("conf/zarvelingtop.toml",
               "dir = \"../site\"\nrecursive = true\nhtml = true\nexclude = [\"changelog\"]\n"
               "exclude-page = [\"genindex.html\"]\nreport = \"links.txt\"\nformat = \"gnu\"\n");
    const CliRun result = Run({"--config", TempDir::Native("conf/zarvelingtop.toml")});
    EXPECT_EQ(result.status, 1) << result.err;
    EXPECT_EQ(result.out, TempDir::Native("conf/../site/index.html") +
                              ":1:10: ontbrekend bestand: gone.html\n");
    EXPECT_EQ(site.Read("conf/links.txt"),
              "gone.html --> in file: " + TempDir::Native("conf/../site/index.html") + "\r\n");
    // Replaces the earlier file, so none of its keys linger: the run still finds missing values,
    // but writes no report.
    site.Write("conf/zarvelingtop.toml", "dir = \"../site\"\nno-report = true\n");
    EXPECT_EQ(Run({"--config", TempDir::Native("conf/zarvelingtop.toml")}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(TempDir::SystemPath(site / "site/NotZarvelingtop.txt")));
    // The folder of the file, and the pages of a list that the file names, with no word given.
    site.Write("conf/zarvelingtop.toml",
               "dir = \"../site\"\nhtml = true\nno-report = true\npages-from = \"pages.txt\"\n");
    // The list itself is looked up beside the config file, but the name in it starts from the
    // working directory: "site/docs/a.html" would not exist below conf. The output still names the
    // page by way of the configured folder.
    site.Write("conf/pages.txt", TempDir::Native("site/docs/a.html") + "\n");
    const CliRun listed = Run({"--config", TempDir::Native("conf/zarvelingtop.toml")});
    EXPECT_EQ(listed.status, 1) << listed.err;
    EXPECT_EQ(listed.out, MissingLine("../whatsnew/changelog.html", "conf/../site/docs/a.html"));
}

}  // namespace
}  // namespace zarvelingtop
