/*
 * Runs the checker with many command lines and compares exit status, standard output, standard
 * error and the stored report with the exact expected text. Most runs go through RunCli as a
 * separate process started in a temporary folder; RunInProcess takes the test's own streams
 * instead, so that output can be made to fail or a terminal width be given. The tests share three
 * rules: status 0 means nothing missing, 1 means missing targets and 2 means an error. Lines on
 * standard output end in LF, the same lines in NotZarvelingtop.txt in CR LF. A page's path in a
 * line begins with the start directory as it was spelt on the command line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "CliProcess.h"
#include "CommandLine.h"
#include "InProcessRun.h"
#include "TempDir.h"
#include "UnopenableFile.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>

#include "DebianPython.h"
#include "HexText.h"
#endif

namespace zarvelingtop {
namespace {

// The words <tijd> and <samenvatting> are compared literally, so a run's err must hold them in
// place of the elapsed time and the summary, which differ from run to run.
constexpr char kSeeReport[] =
    "voor details zie : NotZarvelingtop.txt\nverstreken tijd (dd:uu:mm:ss): "
    "<tijd>\n<samenvatting>\n";

// GoogleTest builds a new fixture object for each test, so each test starts with its own folder
// and sees no page or report of another.
class CommandLine : public ::testing::Test {
  protected:
    // The checker starts inside the site, which is why tests can pass relative directories such as
    // "top" or ".".
    CliRun Run(const std::vector<std::string>& args) { return RunCli(args, site.path()); }

    TempDir site;
};

TEST_F(CommandLine, ExitsZeroWhenNothingIsMissing) {
    // The page links to itself, which exists, and to a web address, which must not be counted as a
    // missing file.
    site.Write("index.htm", "<a href=\"index.htm\"><a href=\"http://example.org/\">");
    const CliRun result = Run({site.path()});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, kSeeReport);
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "");
}

TEST_F(CommandLine, ExitsOneAndPrintsEveryReportLine) {
    site.Write("a.htm", "<img src=\"x.gif\">\n<img src=\"y.gif\">");
    // The link to a.htm is found, so b.htm adds one line only, after the two of a.htm: lines
    // follow the order of the pages and, within a page, of the links.
    site.Write("b.htm", "<a href=\"a.htm\">\n<a href=\"z.htm\">");
    const std::string a = site / "a.htm", b = site / "b.htm";

    const CliRun result = Run({site.path()});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "x.gif --> in file: " + a + "\ny.gif --> in file: " + a +
                              "\nz.htm --> in file: " + b + "\n");
    EXPECT_EQ(result.err, kSeeReport);
    // Same lines and order as on standard output, but with CR LF on every system.
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "x.gif --> in file: " + a +
                                                    "\r\ny.gif --> in file: " + a +
                                                    "\r\nz.htm --> in file: " + b + "\r\n");

    // The -q option silences the lines but must not change the status, since a script may rely on
    // the status alone.
    const CliRun quiet = Run({"-q", site.path()});
    EXPECT_EQ(quiet.status, 1);
    EXPECT_EQ(quiet.out, "");
}

TEST_F(CommandLine, RelativeStartDirectoryAndRecursiveOption) {
    // The start page's only link exists, and the missing image is in a page one folder down.
    // Without --recursive that page is not read and the status is 0; with it the status becomes 1.
    site.Write("top/index.htm", "<a href=\"sub/page.htm\">");
    site.Write("top/sub/page.htm", "<img src=\"gone.gif\">");

    EXPECT_EQ(Run({"top"}).status, 0);
    const CliRun recursive = Run({"--recursive", "top"});
    EXPECT_EQ(recursive.status, 1);
    EXPECT_EQ(recursive.out, "gone.gif --> in file: " + TempDir::Native("top/sub/page.htm") + "\n");
    // The report lands in the start directory, not in the working directory or beside the page
    // with the fault.
    EXPECT_EQ(site.Read("top/NotZarvelingtop.txt"),
              "gone.gif --> in file: " + TempDir::Native("top/sub/page.htm") + "\r\n");
}

TEST_F(CommandLine, ExitsTwoWithAMessageNamingPathAndReason) {
    // An ordinary file, for the cases that give a file where a directory is wanted.
    site.Write("file.txt", "");
    // Each case pairs a command line with its whole error text. An empty value counts as no value,
    // both as "--root=" and as a separate empty argument, and a blank DIR counts as none. Names
    // must match in full: --htm is no short form of --html, and --rooted=. is not --root with
    // something behind it.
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
        {{"a", "b"}, "zarvelingtop-cli: De directorie bestaat niet: a\n"},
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
        {{".", "--format"},
         "zarvelingtop-cli: optie --format verwacht een waarde\nProbeer 'zarvelingtop-cli "
         "--help'.\n"},
        {{"--format=", "."},
         "zarvelingtop-cli: optie --format verwacht een waarde\nProbeer 'zarvelingtop-cli "
         "--help'.\n"},
        {{"--htm", "."},
         "zarvelingtop-cli: onbekende optie: --htm\nProbeer 'zarvelingtop-cli --help'.\n"},
        {{"--html", "--rooted=.", "."},
         "zarvelingtop-cli: onbekende optie: --rooted=.\nProbeer 'zarvelingtop-cli --help'.\n"},
        // A word that would set the terminal's colours is shown, not obeyed.
        {{"--\x1b[7mx\xC2\x9B", "."},
         "zarvelingtop-cli: onbekende optie: --?[7mx?\nProbeer 'zarvelingtop-cli --help'.\n"},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 2) << result.err;
        // The whole text is compared, so control characters count too: in the last case ESC
        // becomes one question mark, and the two bytes C2 9B, one control character in UTF-8, also
        // become a single one.
        EXPECT_EQ(result.err, c.err);
        // Errors go to standard error alone, so a program reading the lines never takes a message
        // for a missing target.
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(CommandLine, KeepsTheLinesFoundBeforeAnUnreadablePage) {
    site.Write("a.htm", "<img src=\"gone.gif\">");
    // Keeps b.htm from being opened for as long as this object lives, so it must stay in scope
    // until the run is over. The page sorts after a.htm, whose line has then been found already.
    const UnopenableFile unopenable(site / "b.htm");

    const CliRun result = Run({"."});
    // The error outranks the missing target: the status is 2, though a line was found as well.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "gone.gif --> in file: " + TempDir::Native("./a.htm") + "\n");
    // The closing text still comes first and the error last, so the user learns both that a report
    // exists and why it is incomplete.
    EXPECT_EQ(result.err,
              "voor details zie : NotZarvelingtop.txt\nverstreken tijd (dd:uu:mm:ss): <tijd>\n"
              "<samenvatting>\nzarvelingtop-cli: Het bestand kan niet worden geopend: " +
                  TempDir::Native("./b.htm") + ": " + UnopenableFile::kReason + "\n");
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"),
              "gone.gif --> in file: " + TempDir::Native("./a.htm") + "\r\n");
}

// Names beyond ASCII are read, listed, found and reported as they are named: UTF-8 on Windows,
// whose names are UTF-16, and here the bytes of the names.
TEST_F(CommandLine, NamesBeyondAsciiAreReadListedAndReported) {
    const std::string cafe = "caf\xC3\xA9";        // café
    const std::string greek = "\xCE\xB1\xCE\xB2";  // αβ
    // Four targets: the page itself by its raw UTF-8 name, an image that is missing, a
    // percent-encoded name that decodes to the file written below, and a missing page with a euro
    // sign. Two lines must remain.
    site.Write(cafe + "/" + greek + ".htm",
               "<a href=\"" + greek +
                   ".htm\"><img src=\"\xC3\xA9t\xC3\xA9.gif\">\n"
                   "<a href=\"%C3%A9t%C3%A9.htm\">\n<a href=\"weg-\xE2\x82\xAC.htm\">\n");
    site.Write(cafe + "/\xC3\xA9t\xC3\xA9.htm", "");

    // The directory name itself goes through the command line beyond ASCII, so the arguments are
    // tested along with the file names.
    const CliRun result = Run({cafe});
    const std::string line =
        "\xC3\xA9t\xC3\xA9.gif --> in file: " + TempDir::Native(cafe + "/" + greek + ".htm");
    const std::string gone =
        "weg-\xE2\x82\xAC.htm --> in file: " + TempDir::Native(cafe + "/" + greek + ".htm");
    EXPECT_EQ(result.status, 1) << result.err;
    // The names come out in the same UTF-8 bytes as in the page, neither percent-encoded nor
    // replaced by question marks.
    EXPECT_EQ(result.out, line + "\n" + gone + "\n");
    EXPECT_EQ(site.Read(cafe + "/NotZarvelingtop.txt"), line + "\r\n" + gone + "\r\n");
}

#ifdef _WIN32
// A page written in the ANSI code page (Windows-1252 here) names "été.htm" with one byte for each
// é; Windows reads it so, as the page's author meant.
TEST_F(CommandLine, ValuesInTheAnsiCodePageNameTheirFiles) {
    // The byte E9 is é in Windows-1252 but may be another character in another code page, and then
    // the link would name another file.
    if (GetACP() != 1252) {
        GTEST_SKIP() << "the ANSI code page is " << GetACP() << ", not Windows-1252";
    }
    site.Write("pagina.htm", "<a href=\"\xE9t\xE9.htm\">\n<a href=\"w\xE9g.htm\">\n");
    // The file is created by its UTF-8 name, while the page names it with single bytes. The link
    // is found only if those bytes are converted.
    site.Write("\xC3\xA9t\xC3\xA9.htm", "");
    const CliRun result = Run({"-q", "."});
    EXPECT_EQ(result.status, 1) << result.err;
    // The first link is found and the second is not. The report repeats the value with its byte
    // E9, unconverted, as it stands in the page.
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "w\xE9g.htm --> in file: .\\pagina.htm\r\n");
}
#endif

// Only a system with a device that is always full can show a report that cannot be stored.
#ifndef _WIN32
TEST_F(CommandLine, ReportThatCannotBeWrittenExitsTwo) {
    site.Write("a.htm", "<img src=\"gone.gif\">");
    CliSetup setup;
    // This overload takes its working directory from the setup, so the fixture's Run, which fills
    // in the folder, cannot be used here.
    setup.workingDirectory = site.path();
    // The line for this page takes 31 bytes with its CR LF, so a limit of 10 makes the write fail
    // partway with the system's "File too large".
    setup.fileSizeLimit = 10;  // room for a part of the line only
    const CliRun result = RunCli({"-q", "."}, setup);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("zarvelingtop-cli: Het rapport kan niet worden geschreven: "
                              "./NotZarvelingtop.txt: File too large\n"),
              std::string::npos)
        << result.err;
    // No half line may stay behind: a cut-off report could be taken for a complete one.
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "");
}
#endif

// Lines found but not shown are still found: when standard output fails, the run goes on to a
// whole report and then says what was lost.
TEST_F(CommandLine, LostOutputIsAnErrorButTheReportStaysWhole) {
    site.Write("a.htm", "<img src=\"x.gif\">\n<img src=\"y.gif\">");
    // A stream without a buffer is in the bad state from its construction, so every write to it
    // fails without a full disk or a closed pipe being needed.
    std::ostream lost(nullptr);
    std::ostringstream err;

    EXPECT_EQ(RunInProcess({site.path()}, lost, err), cli::kExitError);
    // Only the end is compared, because the text before it holds the elapsed time. The leading
    // line break proves that the message starts on a line of its own.
    EXPECT_TRUE(err.str().ends_with(
        "\nzarvelingtop-cli: de standaarduitvoer kon niet worden geschreven; het rapport is wel "
        "volledig: " +
        (site / "NotZarvelingtop.txt") + "\n"))
        << err.str();
    EXPECT_EQ(site.Read("NotZarvelingtop.txt"), "x.gif --> in file: " + (site / "a.htm") + "\r\n" +
                                                    "y.gif --> in file: " + (site / "a.htm") +
                                                    "\r\n");
}

// A shell pipe that a reader closes after the first line, as `zarvelingtop-cli . | head -1`.
#ifdef _WIN32
std::FILE* StartReadingFrom(const std::string& folder) {
    // The /d switch lets cd change the drive as well, which matters when the temporary folder is
    // on another drive than the tests.
    return _popen(("cd /d \"" + folder + "\" && \"" + ZARVELINGTOP_CLI + "\" .").c_str(), "r");
}

int ExitStatusAfterClosing(std::FILE* reader) {
    return _pclose(reader);
}
#else
std::FILE* StartReadingFrom(const std::string& folder) {
    // With exec the checker takes the shell's place, so pclose gets the checker's own status, or
    // the signal that ended it, instead of a status made up by the shell.
    return popen(("cd '" + folder + "' && exec '" + ZARVELINGTOP_CLI + "' .").c_str(), "r");
}

// The exit status, or 128 + the signal that ended the checker.
int ExitStatusAfterClosing(std::FILE* reader) {
    // pclose returns a wait status, which has to be taken apart. A checker ended by SIGPIPE,
    // signal 13, would give 141 here and so differ from each of its own exit codes.
    const int status = pclose(reader);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
#endif

TEST_F(CommandLine, ReaderThatStopsEarlyDoesNotCutTheReportShort) {
    constexpr int kLines = 100000;
    std::string page;
    for (int i = 0; i < kLines; ++i) {
        // The same missing target on every line: repeats are not merged, so 100000 links must give
        // 100000 lines.
        page += "<img src=\"gone.gif\">\n";
    }
    site.Write("a.htm", page);

    // The checker writes far more than a pipe holds, so it meets the closed pipe for sure.
    std::FILE* reader = StartReadingFrom(site.path());
    // An assertion that stops the test, since fgets and pclose cannot work with a null reader.
    ASSERT_NE(reader, nullptr);
    // fgets stops after the first line break or after 63 characters. The expected line has 30, so
    // it fits whole with its line break.
    char first[64];
    ASSERT_NE(std::fgets(first, sizeof first, reader), nullptr);
    EXPECT_EQ(first, "gone.gif --> in file: " + TempDir::Native("./a.htm") + "\n");
    // Closing the reader makes the checker's next writes fail, and only then is its end awaited.
    // It must finish by itself with the error status, not be ended by a signal.
    EXPECT_EQ(ExitStatusAfterClosing(reader), cli::kExitError);

    const std::string report = site.Read("NotZarvelingtop.txt");
    // Each report line ends in one LF, so the count shows that lines went on being stored after
    // the pipe was closed.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), kLines);
}

// A locale chosen through the environment is POSIX's; Windows takes it from the user's settings.
#ifndef _WIN32
// The pages come in the order of the user's locale, as the window lists them; the C locale keeps
// byte order.
TEST_F(CommandLine, ListsPagesInTheUsersCollation) {
    // Written out of order on purpose, so that neither expected order is simply the order of
    // creation.
    for (const char* name : {"Z.htm", "\xC3\xA9.htm", "e.htm", "f.htm"}) {
        site.Write(name, "<a href=\"weg.htm\">");
    }
    const auto reportIn = [&](const char* locale) {
        // LC_ALL outranks LANG and the other LC_ variables, so the test does not depend on the
        // locale of whoever runs it. It is set in this process for the checker to inherit, and
        // removed right after the run.
        setenv("LC_ALL", locale, 1);
        const CliRun result = Run({"-q", "."});
        unsetenv("LC_ALL");
        EXPECT_EQ(result.status, 1) << result.err;
        return site.Read("NotZarvelingtop.txt");
    };
    const auto line = [](const std::string& page) {
        return "weg.htm --> in file: ./" + page + "\r\n";
    };
    // Here é is sorted as a letter next to e, before f.
    EXPECT_EQ(reportIn("nl_NL.UTF-8"),
              line("e.htm") + line("\xC3\xA9.htm") + line("f.htm") + line("Z.htm"));
    // Here é comes last, because its first byte, C3, is higher than that of any ASCII letter. Z
    // still follows f although its byte is lower, so upper and lower case are not told apart in
    // this order either.
    EXPECT_EQ(reportIn("C"), line("e.htm") + line("f.htm") + line("Z.htm") + line("\xC3\xA9.htm"));
}
#endif

// Each option of the HTML reading in both its forms; the pages are read as HTML only when asked.
TEST_F(CommandLine, HtmlRootAndIndexOptions) {
    // The three links are quoted in three ways: single, double and not at all. By the plain rule
    // only sub/ is seen, and that folder exists.
    site.Write("top/index.htm", "<a href='/docs/'><a href=\"sub/\"><img src=/logo.gif>");
    site.Write("top/sub/index.html", "");
    // The folder docs has start.html but no index.html, and sub has the reverse. So --index
    // start.html makes /docs/ found and sub/ missing, and giving both names finds both.
    site.Write("top/docs/start.html", "");
    // Makes /logo.gif exist only when --root points at other; seen from top it is missing.
    site.Write("other/logo.gif", "");
    const std::string page = TempDir::Native("top/index.htm");
    // Builds the expected output from the missing values alone, in the order in which the links
    // stand in the page.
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
        // The expected status follows from the expected output: no lines means 0, any line means
        // 1.
        EXPECT_EQ(result.status, c.out.empty() ? 0 : 1) << result.err;
        EXPECT_EQ(result.out, c.out) << "arguments: " << testing::PrintToString(c.args);
    }
}

// The missing targets in each format, on standard output; the report file keeps its own.
TEST_F(CommandLine, FormatOptionChoosesTheOutputOnly) {
    site.Write("a.htm", "<p>\n  <img src=\"x.gif\"><a href=\"#weg\">");
    const std::string page = TempDir::Native("./a.htm");
    // JSON escapes a backslash by doubling it, so the expected paths need that on Windows. The
    // target is the full path, the page the path as the checker lists it.
    std::string jsonPage = page, jsonTarget = site / "x.gif";
    for (std::string* text : {&jsonPage, &jsonTarget}) {
        // Going on at the position plus 2 skips both the inserted backslash and the old one, which
        // has moved up by one. Going on at plus 1 would find the old one again and never end.
        for (std::size_t at = text->find('\\'); at != std::string::npos;
             at = text->find('\\', at + 2)) {
            text->insert(at, 1, '\\');
        }
    }
    const std::string report = "x.gif --> in file: " + page + "\r\n";
    // Both ways of giving the value are tried. The last --format counts, and -q silences each
    // format alike.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"."}, "x.gif --> in file: " + page + "\n"},
        {{"--format=report", "."}, "x.gif --> in file: " + page + "\n"},
        {{"--format", "gnu", "."}, page + ":2:13: ontbrekend bestand: x.gif\n"},
        {{"--format=json", "."},
         R"({"page":")" + jsonPage + R"(","line":2,"column":13,"value":"x.gif","target":")" +
             jsonTarget + R"(","reason":"file"})" + "\n"},
        {{"--html", "--fragments", "--format=gnu", "."},
         page + ":2:13: ontbrekend bestand: x.gif\n" + page + ":2:29: ontbrekend fragment: #weg\n"},
        {{"--format=gnu", "-q", "."}, ""},
        {{"--format=json", "--format=gnu", "."}, page + ":2:13: ontbrekend bestand: x.gif\n"},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 1) << result.err;
        EXPECT_EQ(result.out, c.out) << testing::PrintToString(c.args);
        // Only the case that begins with --html also asks for fragments, so its first argument
        // tells whether the report gets a second line. Each case has at least one argument, so the
        // index is valid.
        const bool fragments = c.args[0] == "--html";
        EXPECT_EQ(site.Read("NotZarvelingtop.txt"),
                  report + (fragments ? "#weg --> in file: " + page + "\r\n" : ""));
    }
    // An unknown format is refused with the list of known ones, as an error in the command line
    // and not as a finding.
    const CliRun unknown = Run({"--format=xml", "."});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err,
              "zarvelingtop-cli: onbekende vorm voor --format (report, gnu, json, github, sarif of "
              "junit): xml\n"
              "Probeer 'zarvelingtop-cli --help'.\n");
}

// The gnu format's places as an editor finds them: by the plain rule a line ends only at LF, and
// a CR that the rule drops still takes its byte in the line; read as HTML a lone CR ends a line.
TEST_F(CommandLine, GnuPlacesAreWhereAnEditorFindsTheValue) {
    const struct {
        std::string page;
        std::string plain;
        std::string html;
    } cases[] = {
        {"eerste\rtweede <a href=\"weg.htm\">\n", "1:24", "2:17"},
        {"a\r\r<img src=\"weg.htm\">", "1:14", "3:11"},
        {"\r\n<a href=\"weg.htm\">\r\n", "2:10", "2:10"},
        {"<p>\n\r  <a href=\r\"weg.htm\">", "2:14", "4:2"},
    };
    for (const auto& c : cases) {
        site.Write("a.htm", c.page);
        const std::string line = TempDir::Native("./a.htm") + ":";
        const std::string message = ": ontbrekend bestand: weg.htm\n";
        // Both readings run on the same page, so a difference in place comes from the option
        // alone.
        EXPECT_EQ(Run({"--format=gnu", "."}).out, line + c.plain + message)
            << testing::PrintToString(c.page);
        EXPECT_EQ(Run({"--html", "--format=gnu", "."}).out, line + c.html + message)
            << testing::PrintToString(c.page);
    }
}

// Debian's Python, and names with quotes and line breaks, are Linux's.
#ifndef _WIN32
// The JSON output as a real JSON parser (Python's, at test time) reads it: texts of every kind
// come through whole, and the bytes of a text that is no UTF-8 come back from its "_hex" field.
TEST_F(CommandLine, JsonOutputReadsBackThroughARealJsonParser) {
    // The byte E9 alone is not valid UTF-8, and the quotes need escaping in JSON.
    const std::string latin1Page = "caf\xE9 \"1\".html";
    // A line break in a name must be escaped, or one record would be spread over two lines.
    const std::string newlinePage = "regel\nbreuk.html";
    site.Write(latin1Page, "<a href='x\x01y\"z\x7f.html'>\n  <img src=\"\xFF\xFE.png\">");
    site.Write(newlinePage,
               "<p id=hier><a href=\"back\\slash.html#x\"> <a href=\"#hier\"><a href=\"#weg\">");
    // Fixes the order of the pages whatever the user's locale: the name beginning with c comes
    // before the one beginning with r.
    setenv("LC_ALL", "C", 1);
    const CliRun result = Run({"--html", "--fragments", "--format=json", "."});
    unsetenv("LC_ALL");
    ASSERT_EQ(result.status, 1) << result.err;

    // The output is stored only after the run, so the file cannot influence what was checked.
    const PythonRun parsed =
        RunDebianPython({ZARVELINGTOP_JSON_LINES, site.Write("output.jsonl", result.out)});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(parsed);
    ASSERT_EQ(parsed.status, 0) << result.out;
    const std::string dir = site.path();
    // The byte E9 cannot be shown as text and becomes U+FFFD. The hex field beside it keeps the
    // original bytes of the whole path, the leading "./" included.
    const std::string latin1 = R"({"page": "./caf\ufffd \"1\".html", "page_hex": ")" +
                               HexText("./" + latin1Page) + R"(", )";
    // Hex fields appear only beside texts that are not UTF-8: FF FE and ".png" give fffe2e706e67,
    // while the control characters 01 and 7F are valid text and are just escaped. The target of
    // back\slash.html#x has a forward slash and no fragment, and #hier is absent because the page
    // has that id.
    EXPECT_EQ(parsed.out,
              latin1 + R"("line": 1, "column": 10, "value": "x\u0001y\"z\u007f.html", )" +
                  R"("target": ")" + dir + R"(/x\u0001y\"z\u007f.html", "reason": "file"})" + "\n" +
                  latin1 + R"("line": 2, "column": 13, "value": "\ufffd\ufffd.png", )" +
                  R"("value_hex": "fffe2e706e67", "target": ")" + dir +
                  R"(/\ufffd\ufffd.png", "target_hex": ")" + HexText(dir + "/\xFF\xFE.png") +
                  R"(", "reason": "file"})" + "\n" +
                  R"({"page": "./regel\nbreuk.html", "line": 1, "column": 21, )" +
                  R"("value": "back\\slash.html#x", "target": ")" + dir +
                  R"(/back/slash.html", "reason": "file"})" + "\n" +
                  R"({"page": "./regel\nbreuk.html", "line": 1, "column": 66, "value": "#weg", )" +
                  R"("target": ")" + dir + R"(/regel\nbreuk.html", "reason": "fragment"})" + "\n");
}

#endif

// Whether the progress shows, by the options and by whether standard error is a terminal (of 80
// columns, or none).
TEST_F(CommandLine, ProgressOptionsOverrideWhatTheTerminalSays) {
    site.Write("a.htm", "<img src=\"x.gif\">");
    const std::string dir = site.path();
    // CR goes back to the first column and ESC [ K erases to the end of the line, so each text
    // replaces the one before. The last pair leaves the line empty for what follows.
    const std::string statusLine = "\r\033[K[1/1] a.htm\r\033[K";
    const std::string lines =
        "aantal directories vaststellen\naantal bestanden vaststellen\n[1/1] a.htm\n";
    const struct {
        std::vector<std::string> options;
        // 0 stands for standard error that is no terminal. Progress is then off unless asked for,
        // and comes as plain lines without control codes.
        int terminalColumns;
        std::string progress;
    } cases[] = {
        {{},
         80,
         "\r\033[Kaantal directories vaststellen\r\033[Kaantal bestanden vaststellen" + statusLine},
        {{}, 0, ""},
        {{"--no-progress"}, 80, ""},
        {{"--progress"}, 0, lines},
        {{"--progress"},
         80,
         "\r\033[Kaantal directories vaststellen\r\033[Kaantal bestanden "
         "vaststellen" +
             statusLine},
        {{"--progress", "--no-progress"}, 0, ""},  // the last one counts
        {{"--no-progress", "--progress"}, 0, lines},
    };
    for (const auto& c : cases) {
        // With -q in every case, the table also shows that silencing the lines leaves the progress
        // alone.
        std::vector<std::string> arguments = {"-q"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(dir);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunInProcess(arguments, out, err, c.terminalColumns), cli::kExitMissing);
        const std::string closing = "voor details zie : NotZarvelingtop.txt\n";
        // Everything before the closing text is progress; what comes after holds the elapsed time
        // and is not compared. If the closing text were absent, find would give npos and the whole
        // text would be compared, so the test would fail.
        EXPECT_EQ(err.str().substr(0, err.str().find(closing)), c.progress)
            << testing::PrintToString(c.options) << ", columns " << c.terminalColumns;
    }
}

TEST_F(CommandLine, HelpAndVersion) {
    const CliRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    // With 0 as its start position rfind can match only at the very beginning, so a result of 0
    // means that the help starts with this line.
    EXPECT_EQ(help.out.rfind("Gebruik: zarvelingtop-cli [opties] DIR [PAGINA...]\n", 0), 0u)
        << help.out;
    // An 80-column terminal shows it without folding a line.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        // Counts characters instead of bytes by skipping UTF-8 continuation bytes, whose top two
        // bits are 10. For é, C3 A9, the byte C3 counts and A9 does not, giving one column.
        const auto columns = std::count_if(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        });
        EXPECT_LE(columns, 79) << line;
    }
    const CliRun version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "zarvelingtop-cli 1.0.0\n");
    // Neither option may start a check, and a report in the folder would betray one.
    EXPECT_FALSE(std::filesystem::exists(site / "NotZarvelingtop.txt"));

    // A text that could not be written is no success.
    for (const char* option : {"--help", "--version"}) {
        std::ostream lost(nullptr);
        std::ostringstream err;
        EXPECT_EQ(RunInProcess({option}, lost, err), cli::kExitError) << option;
        // Unlike after a check, the message says nothing about a report, since none was made.
        EXPECT_EQ(err.str(), "zarvelingtop-cli: de standaarduitvoer kon niet worden geschreven\n");
    }
}

}  // namespace
}  // namespace zarvelingtop
