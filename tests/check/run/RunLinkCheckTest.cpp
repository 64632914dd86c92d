#include "run/RunLinkCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TemporaryFolder.h"
#include "UnopenableFile.h"
#include "input/PageReader.h"
#include "report/ReportFile.h"
#include "run/PageAnchors.h"
#include "run/PageChecker.h"
#include "util/IoError.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include "DeepFolder.h"
#include "FileSizeLimit.h"
#endif
#ifdef __linux__
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <map>
#endif

namespace zarvelingtop {
namespace {

using Calls = std::vector<std::string>;

// Writes down every call a run makes, so a test can compare the whole conversation.
class RecordingProgress : public RunProgress {
  public:
    void Message(const std::string& text) override { calls.push_back("Message:" + text); }
    void Time(const std::string& text) override {
        if (!text.empty()) {
            EXPECT_TRUE(std::regex_match(text, std::regex(R"(\d\d:\d\d:\d\d:\d\d)"))) << text;
        }
        calls.push_back(text.empty() ? "Time:" : "Time:elapsed");
    }
    void Busy(bool on) override { calls.push_back(on ? "Busy:on" : "Busy:off"); }
    void Alert(const std::string& text) override { calls.push_back("Alert:" + text); }
    void Missing(const MissingTarget& target) override {
        missing.push_back(ReportLineOf(target));
        records.push_back(std::string(target.page) + ":" + std::to_string(target.line) + ":" +
                          std::to_string(target.column) + " " + std::string(target.value) + " -> " +
                          std::string(target.target) + " (" + ReasonOf(target) + ")");
    }

    static std::string ReasonOf(const MissingTarget& target) {
        switch (target.reason) {
            case MissingReason::File:
                return "file";
            case MissingReason::Fragment:
                return "fragment";
            case MissingReason::Case:
                return "case " + std::string(target.existing);
        }
        return "?";
    }

    void Counts(const RunCounts& given) override { counts = given; }

    Calls calls;
    std::vector<std::string> missing;
    // Each missing target whole: "page:line:column value -> target (reason)".
    std::vector<std::string> records;
    RunCounts counts;
};

const std::string kCountingDirectories = "Message:aantal directories vaststellen";
const std::string kCountingFiles = "Message:aantal bestanden vaststellen";
const std::string kSeeReport = "Message:voor details zie : NotZarvelingtop.txt";

std::string ReportOf(const TempDir& dir) {
    return dir.Read("NotZarvelingtop.txt");
}

TEST(RunLinkCheck, ReportsMissingTargetsPageByPageInSortedOrder) {
    TempDir dir;
    dir.Write("present.gif", "");
    dir.Write("b.htm", "<img src=\"gone.gif\"><a href=\"c.html\">\n<img src=\"present.gif\">\n");
    dir.Write("A.htm", "<body background=\"bg.png\"><img src=\"x.gif\"><a href=\"b.htm#top\">\n");
    dir.Write("c.html", "<a href=\"page.htm#top\">\n");

    RecordingProgress progress;
    RunLinkCheck(dir.path(), progress);

    const std::string a = dir / "A.htm", b = dir / "b.htm", c = dir / "c.html";
    EXPECT_EQ(ReportOf(dir), "x.gif --> in file: " + a + "\r\n" + "bg.png --> in file: " + a +
                                 "\r\n" + "gone.gif --> in file: " + b + "\r\n" +
                                 "page.htm#top --> in file: " + c + "\r\n");
    EXPECT_EQ(progress.calls, (Calls{"Message:", "Time:", "Busy:on", kCountingDirectories,
                                     kCountingFiles, "Message:A.htm", "Message:b.htm",
                                     "Message:c.html", "Busy:off", kSeeReport, "Time:elapsed"}));
    EXPECT_EQ(progress.missing.size(), 4u);
    EXPECT_EQ(progress.missing.front(), "x.gif --> in file: " + a);
}

TEST(RunLinkCheck, FolderWithoutPagesLeavesAnEmptyReport) {
    TempDir dir;
    dir.Write("readme.txt", "<a href=\"gone.htm\">");
    dir.Write("sub/inner.htm", "<a href=\"gone.htm\">");

    RecordingProgress progress;
    RunLinkCheck(dir.path(), progress);

    EXPECT_TRUE(std::filesystem::exists(dir / "NotZarvelingtop.txt"));
    EXPECT_EQ(ReportOf(dir), "");
    EXPECT_EQ(progress.calls,
              (Calls{"Message:", "Time:", "Busy:on", kCountingDirectories, kCountingFiles,
                     "Busy:off", "Message:Er zijn geen HTMLbestanden gevonden.", "Time:elapsed"}));
}

TEST(RunLinkCheck, EmptiesTheReportOfAnEarlierRunAndNeverScansIt) {
    TempDir dir;
    dir.Write("NotZarvelingtop.txt", "old.htm --> in file: somewhere\r\n<a href=\"x.htm\">\r\n");
    dir.Write("index.htm", "<a href=\"index.htm\"><img src=\"NotZarvelingtop.txt\">");

    RecordingProgress progress;
    RunLinkCheck(dir.path(), progress);

    EXPECT_EQ(ReportOf(dir), "");
    EXPECT_EQ(progress.calls.at(progress.calls.size() - 2), kSeeReport);
}

TEST(RunLinkCheck, ResolvesRelativeLinksAgainstThePageFolderNotTheCurrentDirectory) {
    TempDir dir;
    dir.Write("site/index.htm",
              "<a href=\"sub/page.htm\">\n<a href=\"../outside.htm\">\n<a href=\"sub\\page.htm\">\n"
              "<a href=\"sub/missing.htm\">\n<a href=\"folder.d\">\n");
    dir.Write("site/sub/page.htm", "");
    dir.Write("outside.htm", "");
    std::filesystem::create_directory(dir / "site/folder.d");
    // The same names next to the process, where they must not be found.
    const std::filesystem::path cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir / "site/sub");

    RecordingProgress progress;
    RunLinkCheck(dir / "site", progress);
    std::filesystem::current_path(cwd);

    const std::string page = dir / "site/index.htm";
    EXPECT_EQ(ReportOf(dir), "");
    EXPECT_EQ(
        TempDir::ReadFile(dir / "site/NotZarvelingtop.txt"),
        "sub/missing.htm --> in file: " + page + "\r\nfolder.d --> in file: " + page + "\r\n");
}

TEST(RunLinkCheck, StartDirectoryWithTrailingSlashGetsNoSecondSeparator) {
    TempDir dir;
    dir.Write("index.htm", "<img src=\"gone.gif\">");
    RecordingProgress progress;
    RunLinkCheck(dir.path() + TempDir::kSeparator, progress);
    EXPECT_EQ(ReportOf(dir), "gone.gif --> in file: " + (dir / "index.htm") + "\r\n");
}

#ifdef _WIN32
// The report goes where the start directory names, and its lines show each page's path as the
// start directory was typed, joined to the name with "\".
TEST(RunLinkCheck, WindowsStartDirectoriesAsTyped) {
    TempDir dir;
    dir.Write("site/index.htm", "<img src=\"gone.gif\">");
    const std::string slashed = TempDir::Slashed(dir / "site");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "site");
    const std::string drive = dir.path().substr(0, 2);
    const std::string rooted = (dir / "site").substr(2);
    const struct {
        std::string start;
        std::string page;
    } starts[] = {
        {dir / "site", dir / "site\\index.htm"},
        {dir / "site\\", dir / "site\\index.htm"},
        {slashed, slashed + "\\index.htm"},
        {slashed + "/", slashed + "/index.htm"},
        {drive, drive + "index.htm"},
        {rooted, rooted + "\\index.htm"},
        {".", ".\\index.htm"},
    };
    for (const auto& start : starts) {
        std::filesystem::remove(dir / "site/NotZarvelingtop.txt");
        RecordingProgress progress;
        RunLinkCheck(start.start, progress);
        EXPECT_EQ(ReportOf(dir), "") << start.start;
        EXPECT_EQ(TempDir::ReadFile(dir / "site/NotZarvelingtop.txt"),
                  "gone.gif --> in file: " + start.page + "\r\n")
            << start.start;
    }
    std::filesystem::current_path(before);
}
#endif

TEST(RunLinkCheck, BlankStartDirectoryOnlyAlerts) {
    for (const char* start : {"", "   ", " \t\r\n "}) {
        RecordingProgress progress;
        RunLinkCheck(start, progress);
        EXPECT_EQ(progress.calls,
                  (Calls{"Message:", "Time:",
                         "Alert:Er is geen directorie opgegeven om in te beginnen."}))
            << "start: \"" << start << "\"";
    }
}

// The error of a run that must not start, and what it touched; that it did not change the cursor
// or the panels shows in the calls.
std::string RefusedRun(const std::string& startDirectory) {
    RecordingProgress progress;
    std::string message;
    try {
        RunLinkCheck(startDirectory, progress);
        ADD_FAILURE() << "no error";
    } catch (const IoError& error) {
        message = error.what();
    }
    EXPECT_EQ(progress.calls, (Calls{"Message:", "Time:"}));
    EXPECT_TRUE(progress.missing.empty());
    return message;
}

TEST(RunLinkCheck, StartDirectoryThatIsNoFolderFailsBeforeTheCursorChanges) {
    TempDir dir;
    const std::string file = dir.Write("bestand.htm", "<a href=\"weg.htm\">");
    struct Case {
        std::string start;
        std::string error;
    };
    std::vector<Case> cases = {
        {dir / "missing", "De directorie bestaat niet: " + (dir / "missing")},
        {file + "/sub", "De directorie bestaat niet: " + file + "/sub"},
        {file, "Het opgegeven pad is geen directorie: " + file},
    };
#ifndef _WIN32
    std::filesystem::create_symlink("nergens", dir / "dood");
    cases.push_back({dir / "dood", "De directorie bestaat niet: " + (dir / "dood")});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        EXPECT_EQ(RefusedRun(c.start), c.error);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(std::filesystem::exists(dir / "nergens"));
}

// A report linked to the folder's own page would empty that page before it is read, and then find
// nothing missing in it. (Windows programs make links only with a right that few users have.)
#ifndef _WIN32
TEST(RunLinkCheck, ReportThatIsNoFileOfItsOwnFailsBeforeTheCursorChanges) {
    TempDir dir;
    dir.Write("index.htm", "<a href=\"weg.htm\">\n");
    std::filesystem::create_symlink("index.htm", dir / "NotZarvelingtop.txt");

    EXPECT_EQ(RefusedRun(dir.path()),
              "Het rapport kan niet worden aangemaakt: " + (dir / "NotZarvelingtop.txt") +
                  ": geen gewoon bestand maar een symbolische koppeling");
    EXPECT_EQ(dir.Read("index.htm"), "<a href=\"weg.htm\">\n");
}
#endif

// Two windows of one program, or one run started from the progress of another: the second run on
// the folder, however it spells the folder, ends before it starts and the first goes on unharmed.
TEST(RunLinkCheck, SecondRunOnTheSameFolderIsRefusedWhileTheFirstRuns) {
    TempDir dir;
    dir.Write("a.htm", "<img src=\"gone-a.gif\">");
    dir.Write("b.htm", "<img src=\"gone-b.gif\">");

    class StartingAnotherRun : public RecordingProgress {
      public:
        explicit StartingAnotherRun(std::string folder) : folder_(std::move(folder)) {}
        void Page(std::size_t number, std::size_t) override {
            if (number == 2) {
                secondRunError = RefusedRun(folder_);
            }
        }
        std::string secondRunError;

      private:
        std::string folder_;
    };
    StartingAnotherRun progress(dir.path() + "/");
    RunLinkCheck(dir.path(), progress);

    const std::string report = dir / "NotZarvelingtop.txt";
    EXPECT_EQ(progress.secondRunError,
              "Het rapport is in gebruik: " + dir.path() +
                  "/NotZarvelingtop.txt: een andere controle van deze directorie is nog bezig");
    EXPECT_EQ(ReportOf(dir), "gone-a.gif --> in file: " + (dir / "a.htm") + "\r\n" +
                                 "gone-b.gif --> in file: " + (dir / "b.htm") + "\r\n");
    EXPECT_EQ(progress.calls.at(progress.calls.size() - 2), kSeeReport);
}

TEST(RunLinkCheck, UnreadablePageStopsTheRunButKeepsWhatWasFound) {
    TempDir dir;
    dir.Write("a.htm", "<img src=\"gone-a.gif\">");
    const UnopenableFile unopenable(dir / "b.htm");
    dir.Write("c.htm", "<img src=\"gone-c.gif\">");

    RecordingProgress progress;
    try {
        RunLinkCheck(dir.path(), progress);
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), dir / "b.htm");
        EXPECT_EQ(std::string(error.what()), "Het bestand kan niet worden geopend: " +
                                                 (dir / "b.htm") + ": " + UnopenableFile::kReason);
    }
    EXPECT_EQ(ReportOf(dir), "gone-a.gif --> in file: " + (dir / "a.htm") + "\r\n");
    EXPECT_EQ(progress.calls,
              (Calls{"Message:", "Time:", "Busy:on", kCountingDirectories, kCountingFiles,
                     "Message:a.htm", "Message:b.htm", "Busy:off", kSeeReport, "Time:elapsed"}));
}

TEST(RunLinkCheck, BigPageFindsLinksAcrossReadBlocksAndStopsAtEndOfText) {
    // A page of many read blocks, more than a page scanned ahead whole keeps, and less than a
    // page scanned in parts. Each block holds a link in its middle, and one whose marker and
    // value straddle its end; one marker is split by a lone CR; the text ends (0x1A) blocks
    // before the page does. LF and CR LF line ends alike.
    constexpr std::size_t kBlock = PageReader::kBlockSize;
    constexpr std::size_t kLinkedBlocks = 28;
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        TempDir dir;
        const std::string pagePath = dir / "big.htm";
        std::string page;
        std::string expected;
        // The line with the link starts with "<a " three bytes before its marker.
        const auto linkAt = [&](std::size_t markerStart, const std::string& name,
                                const std::string& marker = "href") {
            page.append(markerStart - page.size() - lineEnd.size() - 3, 'x');
            page += lineEnd + "<a " + marker + "=\"" + name + "\">" + lineEnd;
            expected += name + " --> in file: " + pagePath + "\r\n";
        };
        for (std::size_t block = 0; block < kLinkedBlocks; ++block) {
            const std::string number = std::to_string(block);
            linkAt(block * kBlock + kBlock / 2, "middle-" + number + ".htm",
                   block == kLinkedBlocks - 2 ? "hr\ref" : "href");
            linkAt((block + 1) * kBlock - 3, "straddling-" + number + ".htm");
        }
        page += '\x1A';
        const std::string found = expected;
        linkAt((kLinkedBlocks + 2) * kBlock, "after-the-end.htm");
        dir.Write("big.htm", page);

        RecordingProgress progress;
        RunLinkCheck(dir.path(), progress);

        EXPECT_EQ(ReportOf(dir), found) << "line end " << (lineEnd.size() == 1 ? "LF" : "CR LF");
    }
}

// The disk fills up in the middle of the second line; only POSIX can make a file size limit.
#ifndef _WIN32
TEST(RunLinkCheck, ReportThatCannotBeStoredIsAnErrorNotASuccess) {
    TempDir dir;
    dir.Write("index.htm", "<img src=\"gone.gif\">\n<a href=\"gone.htm\">\n");
    const std::string firstLine = "gone.gif --> in file: " + (dir / "index.htm") + "\r\n";

    RecordingProgress progress;
    {
        const FileSizeLimit full(firstLine.size() + 10);
        try {
            RunLinkCheck(dir.path(), progress);
            ADD_FAILURE() << "no error";
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Het rapport kan niet worden geschreven: " + (dir / "NotZarvelingtop.txt") +
                          ": File too large");
        }
    }
    EXPECT_EQ(ReportOf(dir), firstLine);
    // The cursor comes back, and the message panel does not point at the lost report.
    EXPECT_EQ(progress.calls.at(progress.calls.size() - 3), "Busy:off");
    EXPECT_EQ(progress.calls.at(progress.calls.size() - 2), "Message:");
}
#endif

// Asks the run to stop from the stopAt-th question on.
class StoppingProgress : public RecordingProgress {
  public:
    explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}
    bool StopRequested() override { return ++asked_ >= stopAt_; }

  private:
    int stopAt_;
    int asked_ = 0;
};

// Asked to stop, the run ends at the next page or link value: the report holds the lines of what
// was checked, and the closing steps run as after any run.
TEST(RunLinkCheck, StopEndsTheRunWithTheLinesFoundSoFar) {
    TempDir dir;
    dir.Write("er.gif", "");
    const std::string a = dir.Write("a.htm", "<img src=\"gone-a.gif\">");
    const std::string b = dir.Write(
        "b.htm", "<img src=\"gone-b1.gif\">\n<img src=\"er.gif\">\n<img src=\"gone-b2.gif\">\n");
    dir.Write("c.htm", "<img src=\"gone-c.gif\">");
    const std::string lineA = "gone-a.gif --> in file: " + a + "\r\n";
    const std::string lineB1 = "gone-b1.gif --> in file: " + b + "\r\n";
    const std::string lineB2 = "gone-b2.gif --> in file: " + b + "\r\n";

    // Asked before a.htm, its value, before b.htm, its three values, before c.htm, its value.
    const struct {
        int stopAt;  // the first question answered yes, counted from 1
        std::string report;
        Calls pages;
    } cases[] = {
        {1, "", {}},
        {2, "", {"Message:a.htm"}},
        {3, lineA, {"Message:a.htm"}},
        {5, lineA + lineB1, {"Message:a.htm", "Message:b.htm"}},
        {6, lineA + lineB1, {"Message:a.htm", "Message:b.htm"}},
        {7, lineA + lineB1 + lineB2, {"Message:a.htm", "Message:b.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped at question " + std::to_string(c.stopAt));
        StoppingProgress progress(c.stopAt);
        RunLinkCheck(dir.path(), progress);

        EXPECT_EQ(ReportOf(dir), c.report);
        Calls expected{"Message:", "Time:", "Busy:on", kCountingDirectories, kCountingFiles};
        expected.insert(expected.end(), c.pages.begin(), c.pages.end());
        expected.insert(expected.end(),
                        {"Busy:off", c.pages.empty() ? "Message:" : kSeeReport, "Time:elapsed"});
        EXPECT_EQ(progress.calls, expected);
    }
}

#ifndef _WIN32
// Run in a folder whose path is longer than PATH_MAX, the checker resolves each target against it
// (as a browser would) and still finds what is there: nothing that is there is reported missing.
TEST(RunLinkCheck, AFolderDeeperThanPathMaxGetsNoInventedMissingLines) {
    TempDir dir;
    DeepFolder deep(dir.path());
    deep.Write("a.html",
               "<a href=\"b.html\"><a href=\"sub/\"><a href=\"b.html#x\"><a href=\"b.html#y\">"
               "<img src=\"gone.png\">\n");
    deep.Write("b.html", "<p id=x>");
    deep.Write("sub/");
    deep.Write("sub/index.html");
    const int before = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(fchdir(deep.descriptor()), 0);
    RecordingProgress progress;
    RunLinkCheck(".", progress, RunOptions{.reading = LinkReading::Html, .fragments = true});
    EXPECT_EQ(fchdir(before), 0);
    close(before);
    // The deep folder's path is written DEEP here, so that a failure stays readable.
    for (std::string& record : progress.records) {
        if (const std::size_t at = record.find(deep.path()); at != std::string::npos) {
            record.replace(at, deep.path().size(), "DEEP");
        }
    }
    EXPECT_EQ(progress.records,
              (std::vector<std::string>{"./a.html:1:61 b.html#y -> DEEP/b.html (fragment)",
                                        "./a.html:1:81 gone.png -> DEEP/gone.png (file)"}));
}
#endif

TEST(RunLinkCheck, RecursiveRunReadsSubfoldersAndKeepsTheReportAtTheTop) {
    TempDir dir;
    dir.Write("index.htm", "<a href=\"sub/page.htm\">");
    dir.Write("sub/page.htm", "<img src=\"pic.gif\"><a href=\"../index.htm\">");
    dir.Write("sub/pic.gif", "");
    dir.Write("sub/deeper/x.htm", "<img src=\"pic.gif\">");

    RecordingProgress progress;
    RunLinkCheck(dir.path(), progress, RunOptions{.recursive = true});

    EXPECT_EQ(ReportOf(dir), "pic.gif --> in file: " + (dir / "sub/deeper/x.htm") + "\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "sub/NotZarvelingtop.txt"));
}

// Read as HTML, a run finds every value on a line, reads root paths from the start directory
// (or the root it is given), folders by their index pages, and each page's values against its
// base, also those before the base element.
TEST(RunLinkCheck, HtmlRunReadsEveryValueAgainstThePagesBaseAndTheSiteRoot) {
    TempDir dir;
    dir.Write("site/index.html", "");
    dir.Write("site/about.html", "");
    dir.Write("site/docs/index.htm", "");
    dir.Write("site/docs/guide.html", "");
    dir.Write("site/docs/start.html", "");
    dir.Write("site/sub/page.html",
              "<a href='../about.html'><a href=/about.html><a href=/gone.html><a href=\"../\">"
              "<a href=\"/docs/\"><a href=\"../nofolder/\">");
    dir.Write("site/sub/based.html",
              "<link href=\"guide.html\"><base href=\"../docs/\"><img src=\"guide.html\">"
              "<img src=\"page.html\"><base href=\"../sub/\"><a href=\"missing.html\">");

    RunOptions options{.recursive = true, .reading = LinkReading::Html};
    RecordingProgress progress;
    RunLinkCheck(dir / "site", progress, options);
    const std::string page = dir / "site/sub/page.html", based = dir / "site/sub/based.html";
    EXPECT_EQ(TempDir::ReadFile(dir / "site/NotZarvelingtop.txt"),
              "page.html --> in file: " + based + "\r\nmissing.html --> in file: " + based +
                  "\r\n/gone.html --> in file: " + page + "\r\n../nofolder/ --> in file: " + page +
                  "\r\n");

    // Another root, and an index name of its own: site/ holds no start.html.
    options.siteRoot = dir / "site/docs";
    options.indexNames = {"start.html"};
    RunLinkCheck(dir / "site", progress, options);
    EXPECT_EQ(TempDir::ReadFile(dir / "site/NotZarvelingtop.txt"),
              "page.html --> in file: " + based + "\r\nmissing.html --> in file: " + based +
                  "\r\n/about.html --> in file: " + page + "\r\n/gone.html --> in file: " + page +
                  "\r\n../ --> in file: " + page + "\r\n/docs/ --> in file: " + page +
                  "\r\n../nofolder/ --> in file: " + page + "\r\n");
}

// Every missing target reaches the progress with its place, as its scanner counts lines, and
// the path tested, in both readings (the plain rule in its own order: HREF before SRC, and a lone
// CR ends no line).
TEST(RunLinkCheck, HandsEachMissingTargetWithItsPlaceAndThePathTested) {
    TempDir dir;
    dir.Write("a.htm",
              "<p>\r\n  <img src=\"x.gif\"><a\rhref=\"sub/../y.htm\">\n\t<a href='z.htm'>");
    const std::string page = dir / "a.htm";
    const std::string x = dir / "x.gif", y = dir / "y.htm", z = dir / "z.htm";
    RecordingProgress plain;
    RunLinkCheck(dir.path(), plain);
    EXPECT_EQ(plain.records,
              (std::vector<std::string>{page + ":2:29 sub/../y.htm -> " + y + " (file)",
                                        page + ":2:13 x.gif -> " + x + " (file)"}));
    RecordingProgress html;
    RunLinkCheck(dir.path(), html, RunOptions{.reading = LinkReading::Html});
    EXPECT_EQ(html.records,
              (std::vector<std::string>{page + ":2:13 x.gif -> " + x + " (file)",
                                        page + ":3:7 sub/../y.htm -> " + y + " (file)",
                                        page + ":4:11 z.htm -> " + z + " (file)"}));
}

// A missing target that is there with letters in another case says so, with the link that would
// find it; the report's lines stay as they are. Held back behind a fragment it says so too.
TEST(RunLinkCheck, AMissingTargetThatIsThereInAnotherCaseSaysHowToWriteIt) {
    TempDir dir;
    dir.Write("images/logo.png", "");
    dir.Write("Handleiding.html", "<h1 id=begin>");
    dir.Write("index.htm", "<img src=\"Images/Logo.PNG\"><img src=\"images/gone.png\">");
    dir.Write("sub/p.htm",
              "<a href=\"../handleiding.html#begin\"><a href=\"../v/later.htm#x\"><img "
              "src=\"/IMAGES/logo.png\">");
    dir.Write("v/later.htm", "");  // scanned after sub/p.htm: its fragment holds what follows
    const std::string index = dir / "index.htm", sub = dir / "sub";
    const std::string p = sub + TempDir::kSeparator + "p.htm";
    const auto in = [&](const char* name) { return dir.path() + TempDir::kSeparator + name; };
    const std::vector<std::string> expected = {
        index + ":1:11 Images/Logo.PNG -> " + in("Images") + TempDir::kSeparator +
            "Logo.PNG (case images/logo.png)",
        index + ":1:38 images/gone.png -> " + in("images") + TempDir::kSeparator +
            "gone.png (file)",
        p + ":1:10 ../handleiding.html#begin -> " + in("handleiding.html") +
            " (case ../Handleiding.html)",
        p + ":1:46 ../v/later.htm#x -> " + in("v") + TempDir::kSeparator + "later.htm (fragment)",
        p + ":1:74 /IMAGES/logo.png -> " + in("IMAGES") + TempDir::kSeparator +
            "logo.png (case ../images/logo.png)",
    };
    RecordingProgress progress;
    // Exact case: Windows would find them otherwise, as it finds names in any case.
    RunLinkCheck(
        dir.path(), progress,
        RunOptions{
            .recursive = true, .reading = LinkReading::Html, .fragments = true, .exactCase = true});
    EXPECT_EQ(progress.records, expected);
    EXPECT_EQ(ReportOf(dir), "Images/Logo.PNG --> in file: " + index +
                                 "\r\nimages/gone.png --> in file: " + index +
                                 "\r\n../handleiding.html#begin --> in file: " + p +
                                 "\r\n../v/later.htm#x --> in file: " + p +
                                 "\r\n/IMAGES/logo.png --> in file: " + p + "\r\n");
}

// A start directory spelled with "." and ".." segments ("zarvelingtop-cli .", "./site") is the
// folder they name: read as HTML, ".." climbs no higher than it, a base path still applies, and a
// target there in another case is named as the page would link it.
TEST(RunLinkCheck, AStartDirectorySpelledWithDotSegmentsIsTheFolderItNames) {
    TempDir dir;
    dir.Write("x.html", "");
    dir.Write("site/x.html", "");
    dir.Write("site/images/logo.png", "");
    dir.Write("site/sub/p.html",
              "<a href=\"../../x.html\"><a href=\"../../site/x.html\"><img "
              "src=\"../Images/Logo.PNG\">");
    const char sep = TempDir::kSeparator;
    const std::string site = dir / "site";
    for (const std::string& spelled : {site, dir.path() + sep + '.' + sep + "site",
                                       site + sep + '.', site + sep + ".." + sep + "site" + sep}) {
        SCOPED_TRACE(spelled);
        const std::string folder = spelled.ends_with(sep) ? spelled : spelled + sep;
        const std::string p = folder + "sub" + sep + "p.html";
        RecordingProgress progress;
        // Exact case: Windows would find the logo otherwise, as it finds names in any case.
        const RunOptions options{
            .recursive = true, .reading = LinkReading::Html, .exactCase = true};
        RunLinkCheck(spelled, progress, options);
        EXPECT_EQ(progress.records, (std::vector<std::string>{
                                        p + ":1:33 ../../site/x.html -> " + site + sep + "site" +
                                            sep + "x.html (file)",
                                        p + ":1:62 ../Images/Logo.PNG -> " + site + sep + "Images" +
                                            sep + "Logo.PNG (case ../images/logo.png)"}));
        // Under a base path, a ".." above the site root leaves it for another site on the host.
        RecordingProgress served;
        RunOptions underBasePath = options;
        underBasePath.served.basePath = "/docs/";
        RunLinkCheck(spelled, served, underBasePath);
        EXPECT_EQ(served.records.size(), 1u);
        EXPECT_EQ(served.counts.valuesOnOtherSites, 2u);
    }
}

// Each fragment is decided where its link stands, whether its page comes before the asking page
// or after it, is the asking page itself, or is no page of the run (outside the start directory,
// or in a folder the run does not search): the report keeps the run's order.
TEST(RunLinkCheck, FragmentsAreDecidedInTheRunsOrder) {
    TempDir dir;
    dir.Write("outside.html", "<p id=buiten>");
    dir.Write("site/sub/deep.html", "<a name=diep>");
    dir.Write("site/a.html",
              "<a href=\"b.html#later\"><a href=\"b.html#nope\"><a href=\"#own\"><p id=own>"
              "<a href=\"#gone\">\n<a href=\"../outside.html#buiten\"><a href=\"../outside.html#"
              "binnen\"><a href=\"sub/deep.html#diep\"><a href=\"sub/deep.html#ondiep\">");
    dir.Write("site/b.html",
              "<h2 id=later><a href=\"a.html#own\"><a href=\"a.html#later\"><img "
              "src=\"x.png#frag\"><a href=\"gone.html#x\"><a href=\"b.html#TOP\">");

    const std::string site = dir / "site";
    const auto in = [](const std::string& folder, const char* name) {
        return folder + TempDir::kSeparator + name;
    };
    const std::string a = in(site, "a.html"), b = in(site, "b.html");
    // Read as HTML, ".." climbs no higher than the site root.
    const RunOptions options{
        .reading = LinkReading::Html, .siteRoot = dir.path(), .fragments = true};
    RecordingProgress progress;
    RunLinkCheck(site, progress, options);
    EXPECT_EQ(progress.records,
              (std::vector<std::string>{
                  a + ":1:33 b.html#nope -> " + b + " (fragment)",
                  a + ":1:80 #gone -> " + a + " (fragment)",
                  a + ":2:43 ../outside.html#binnen -> " + (dir / "outside.html") + " (fragment)",
                  a + ":2:105 sub/deep.html#ondiep -> " + in(in(site, "sub"), "deep.html") +
                      " (fragment)",
                  b + ":1:44 a.html#later -> " + a + " (fragment)",
                  b + ":1:68 x.png#frag -> " + in(site, "x.png") + " (file)",
                  b + ":1:89 gone.html#x -> " + in(site, "gone.html") + " (file)",
              }));
    EXPECT_EQ(TempDir::ReadFile(in(site, "NotZarvelingtop.txt")),
              "b.html#nope --> in file: " + a + "\r\n#gone --> in file: " + a +
                  "\r\n../outside.html#binnen --> in file: " + a +
                  "\r\nsub/deep.html#ondiep --> in file: " + a +
                  "\r\na.html#later --> in file: " + b + "\r\nx.png#frag --> in file: " + b +
                  "\r\ngone.html#x --> in file: " + b + "\r\n");

    // Without the option, fragments are cut off as before.
    RecordingProgress withoutFragments;
    RunLinkCheck(site, withoutFragments,
                 RunOptions{.reading = LinkReading::Html, .siteRoot = dir.path()});
    EXPECT_EQ(withoutFragments.missing,
              (std::vector<std::string>{"x.png#frag --> in file: " + b,
                                        "gone.html#x --> in file: " + b}));
}

// A value without a path ("#x", "") names the document that the page's base element names, as in
// a browser: a missing one is a missing file like any other, also when fragments are checked,
// where it once ended the run as a page that could not be read. Pages without a base element in
// the same folder still name themselves.
TEST(RunLinkCheck, ValuesWithoutAPathNameTheDocumentOfTheBaseElement) {
    TempDir dir;
    dir.Write("a.html", "<base href=\"gone.html\"><a href=\"#x\"><a href=\"\">");
    dir.Write("b.html", "<base href=\"c.html\"><a href=\"#nope\"><a href=\"#here\">");
    dir.Write("c.html", "<p id=here>");
    dir.Write("d.html", "<base href=\"empty/\"><a href=\"#x\"><base href=\"b.html\">");
    dir.Write("e.html", "<p id=x><a href=\"#x\"><a href=\"\"><a href=\"nope.html\">");
    dir.Write("empty/readme.txt", "");
    const auto in = [&](const char* name) { return dir / name; };
    const std::string gone = in("gone.html"), empty = in("empty") + TempDir::kSeparator;
    for (const bool fragments : {false, true}) {
        RecordingProgress progress;
        RunLinkCheck(dir.path(), progress,
                     RunOptions{.reading = LinkReading::Html, .fragments = fragments});
        std::vector<std::string> expected = {
            in("a.html") + ":1:33 #x -> " + gone + " (file)",
            in("a.html") + ":1:46  -> " + gone + " (file)",
        };
        if (fragments) {
            expected.push_back(in("b.html") + ":1:30 #nope -> " + in("c.html") + " (fragment)");
        }
        expected.push_back(in("d.html") + ":1:30 #x -> " + empty + " (file)");
        expected.push_back(in("e.html") + ":1:42 nope.html -> " + in("nope.html") + " (file)");
        EXPECT_EQ(progress.records, expected) << "fragments " << fragments;
        EXPECT_EQ(progress.calls.back(), "Time:elapsed");
    }
}

// A face may fail on a line it is handed (no memory to show it): that line is in the report
// already, and the end of the run, which writes the lines still held back, must not write it again.
TEST(RunLinkCheck, ALineTheProgressFailsOnIsWrittenOnce) {
    class FailingOnce : public RecordingProgress {
      public:
        void Missing(const MissingTarget& target) override {
            RecordingProgress::Missing(target);
            if (missing.size() == 1) {
                throw std::runtime_error("failed to show a line");
            }
        }
    };
    TempDir dir;
    const std::string a = dir.Write("a.htm", "<a href=\"b.htm#nope\"><img src=\"gone.gif\">");
    dir.Write("b.htm", "<p id=yes>");
    FailingOnce progress;
    EXPECT_THROW(RunLinkCheck(dir.path(), progress,
                              RunOptions{.reading = LinkReading::Html, .fragments = true}),
                 std::runtime_error);
    EXPECT_EQ(ReportOf(dir),
              "b.htm#nope --> in file: " + a + "\r\ngone.gif --> in file: " + a + "\r\n");
}

// A fragment that names a page still to come holds its link back, and every missing link after
// it; however the run ends, what it found reaches the report and the progress in its order: the
// pages waited for are then read for their anchors.
TEST(RunLinkCheck, FragmentsHeldBackReachTheReportWhenTheRunStopsOrFails) {
    TempDir dir;
    const std::string a = dir.Write("a.htm",
                                    "<a href=\"#weg\">\n<img src=\"gone-a.gif\">\n"
                                    "<a href=\"c.htm#nee\"><a href=\"c.htm#er\">\n"
                                    "<img src=\"gone-a2.gif\"><p id=hier>");
    const std::string b = dir.Write("b.htm", "<img src=\"gone-b.gif\"><a href=\"a.htm#hier\">");
    const std::string c = dir.Write("c.htm", "<p id=er><a href=\"a.htm#weg\">");
    const std::vector<std::string> lines = {
        "#weg --> in file: " + a,       "gone-a.gif --> in file: " + a,
        "c.htm#nee --> in file: " + a,  "gone-a2.gif --> in file: " + a,
        "gone-b.gif --> in file: " + b, "a.htm#weg --> in file: " + c,
    };
    const auto firstLines = [&](std::size_t count) {
        return std::vector<std::string>(lines.begin(),
                                        lines.begin() + static_cast<std::ptrdiff_t>(count));
    };
    const auto reportOf = [](const std::vector<std::string>& found) {
        std::string report;
        for (const std::string& line : found) {
            report += line + "\r\n";
        }
        return report;
    };
    const RunOptions fragments{.reading = LinkReading::Html, .fragments = true};

    // Asked before a.htm (1), its five values (2-6), before b.htm (7), its two (8-9), before c.htm
    // (10), its one (11). The own page's "#weg" and c.htm's are undecided until those pages have
    // been scanned, so every line of a.htm is held back until the end of c.htm.
    const struct {
        int stopAt;  // the first question answered yes, counted from 1
        std::size_t lines;
    } cases[] = {{3, 1}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {9, 5}, {10, 5}, {11, 5}, {12, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE("stopped at question " + std::to_string(c.stopAt));
        StoppingProgress progress(c.stopAt);
        RunLinkCheck(dir.path(), progress, fragments);
        EXPECT_EQ(progress.missing, firstLines(c.lines));
        EXPECT_EQ(ReportOf(dir), reportOf(firstLines(c.lines)));
        EXPECT_EQ(progress.calls.at(progress.calls.size() - 2), kSeeReport);
    }

    // A page that cannot be read ends the run; the lines held back for a page after it come first.
    const UnopenableFile unopenable(dir / "b2.htm");
    RecordingProgress progress;
    try {
        RunLinkCheck(dir.path(), progress, fragments);
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), dir / "b2.htm");
    }
    EXPECT_EQ(progress.missing, firstLines(5));
    EXPECT_EQ(ReportOf(dir), reportOf(firstLines(5)));
}

#ifdef __linux__
// Counts the openings of the files in some folders, as the system sees them (inotify). Their
// closings are watched too: the system tells two events that are the same and come one right
// after the other as one.
class Openings {
  public:
    explicit Openings(const std::vector<std::string>& folders)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        for (const std::string& folder : folders) {
            EXPECT_GE(inotify_add_watch(fd_, folder.c_str(), IN_OPEN | IN_CLOSE), 0) << folder;
        }
    }
    ~Openings() { close(fd_); }
    // How often each file (not folder) was opened since the last call, by name.
    std::map<std::string, int> Counted() {
        std::map<std::string, int> counts;
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t size; (size = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if ((event->mask & (IN_ISDIR | IN_OPEN)) == IN_OPEN && event->len > 0) {
                    ++counts[event->name];
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        return counts;
    }

  private:
    int fd_;
};
#endif

#ifdef __linux__
// A page with more ids than are kept (AnchorSet::kLimit) is read once more for every fragment that
// waited for it, whether it is a page of the run or not; and a stop, however many fragments wait
// for such a page, reads it once more for all of them.
TEST(RunLinkCheck, FragmentsOfAPageWithMoreIdsThanAreKeptReadItOnceMore) {
    TempDir dir;
    std::string ids;
    for (int i = 0; i < 500000; ++i) {
        ids += "<p id=f" + std::to_string(i) + ">\n";
    }
    dir.Write("site/z.html", ids);
    dir.Write("buiten/y.xhtml", ids);
    std::string page = "<img src=\"weg.png\">\n";
    for (int k = 0; k < 200; ++k) {
        page += "<a href=\"z.html#f" + std::to_string(k * 7) + "\"><a href=\"../buiten/y.xhtml#f" +
                std::to_string(k * 7) + "\">\n";
    }
    page += "<a href=\"z.html#nope\"><a href=\"../buiten/y.xhtml#nope\"><img src=\"weg2.png\">\n";
    const std::string a = dir.Write("site/a.html", page);
    const std::string site = dir / "site";
    const std::vector<std::string> expected = {
        "weg.png --> in file: " + a, "z.html#nope --> in file: " + a,
        "../buiten/y.xhtml#nope --> in file: " + a, "weg2.png --> in file: " + a};
    // The site root above the checked folder, so that ".." may climb to buiten/.
    const RunOptions fragments{
        .reading = LinkReading::Html, .siteRoot = dir.path(), .fragments = true};

    // The scan in its turn opens z.html once or twice (a thread that scans ahead opens a page it
    // then finds too big to keep); y.xhtml is opened only to be read for its ids.
    Openings openings({site, dir / "buiten"});
    RecordingProgress progress;
    RunLinkCheck(site, progress, fragments);
    EXPECT_EQ(progress.missing, expected);
    std::map<std::string, int> counted = openings.Counted();
    EXPECT_EQ(counted["y.xhtml"], 2);
    EXPECT_GE(counted["z.html"], 2);
    EXPECT_LE(counted["z.html"], 3);

    // Asked before a.html (1), its 404 values (2-405), before z.html (406). A thread that scans
    // ahead may have opened z.html before the stop.
    StoppingProgress stopped(406);
    RunLinkCheck(site, stopped, fragments);
    EXPECT_EQ(stopped.missing, expected);
    EXPECT_EQ(stopped.calls.at(stopped.calls.size() - 4), "Message:a.html");
    counted = openings.Counted();
    EXPECT_EQ(counted["y.xhtml"], 2);
    EXPECT_GE(counted["z.html"], 1);
    EXPECT_LE(counted["z.html"], 2);
}
#endif

// Past what the checker keeps of the links it holds back in memory, they wait in a temporary file:
// the lines keep their order, and the page waited for is read once, in its turn. Where no
// temporary file can be made, that page is read ahead of its turn instead, and the lines keep
// their order all the same.
TEST(RunLinkCheck, FragmentsHeldBackPastTheLimitKeepTheirOrder) {
    TempDir dir;
    const std::string site = dir / "site";
    const std::string inA = " --> in file: " + (dir / "site/a.htm");
    std::string page = "<a href=\"z.htm#nee\">\n";
    std::vector<std::string> expected = {"z.htm#nee" + inA};
    for (int i = 0; i < 20000; ++i) {  // some 3 MiB held back
        const std::string value = "gone-" + std::to_string(i) + ".gif";
        page += "<img src=\"" + value + "\">\n";
        expected.push_back(value + inA);
    }
    page += "<a href=\"z.htm#nog-nee\">\n<img src=\"gone-last.gif\">\n";
    expected.push_back("z.htm#nog-nee" + inA);
    expected.push_back("gone-last.gif" + inA);
    dir.Write("site/a.htm", page);
    dir.Write("site/z.htm", "<p id=ja>");
    for (const bool temporaryFile : {true, false}) {
        SCOPED_TRACE(temporaryFile ? "with a temporary file" : "without one");
        const TemporaryFolder temporary(temporaryFile ? dir.path() : dir / "weg");
#ifdef __linux__
        Openings openings({site});
#endif
        RecordingProgress progress;
        RunLinkCheck(site, progress, RunOptions{.reading = LinkReading::Html, .fragments = true});
        EXPECT_EQ(progress.missing, expected);
#ifdef __linux__
        EXPECT_EQ(openings.Counted()["z.htm"], temporaryFile ? 1 : 2);
#endif
    }
}

#ifdef __linux__
// Mounts a file system of its own of the given size at folder, for this process alone (in a mount
// namespace of its own): only for a child process, and only where the system allows it (root,
// outside a container that forbids it).
bool MountSmallDisk(const std::string& folder, std::size_t bytes) {
    const std::string size = "size=" + std::to_string(bytes);
    return unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

bool CanMountSmallDisk(const std::string& folder) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(MountSmallDisk(folder, 64 * 1024) ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

// On a disk that the report shares with the temporary file of the links held back, the file that
// fills the disk gives its room back (what its failed write took, and what it held of the links
// read back), and the report is written whole.
TEST(RunLinkCheck, ATemporaryFileThatFillsTheDiskLeavesRoomForTheReport) {
    TempDir dir;
    const std::string disk = dir / "disk";
    std::filesystem::create_directory(disk);
    if (!CanMountSmallDisk(disk)) {
        GTEST_SKIP() << "no file system of its own can be mounted here: that takes root, and a "
                        "system that allows it";
    }
    const std::string site = disk + "/site";
    const std::string inA = " --> in file: " + site + "/a.htm";
    std::string page = "<a href=\"z.htm#nee\">\n";
    std::string report = "z.htm#nee" + inA + "\r\n";
    for (int i = 0; i < 20000; ++i) {  // some 3 MiB held back
        const std::string value = "gone-" + std::to_string(i) + ".gif";
        page += "<img src=\"" + value + "\">\n";
        report += value + inA + "\r\n";
    }
    // Room for the site, its report and a little more, not for the links held back beside them.
    const std::size_t diskBytes = page.size() + report.size() + 256 * 1024;
    EXPECT_EXIT(
        {
            if (!MountSmallDisk(disk, diskBytes)) {
                std::exit(3);
            }
            std::filesystem::create_directories(site);
            std::filesystem::create_directories(disk + "/tmp");
            std::ofstream(site + "/a.htm") << page;
            std::ofstream(site + "/z.htm") << "<p id=ja>";
            setenv("TMPDIR", (disk + "/tmp").c_str(), 1);
            RecordingProgress progress;
            try {
                RunLinkCheck(site, progress,
                             RunOptions{.reading = LinkReading::Html, .fragments = true});
            } catch (const std::exception& error) {
                std::cerr << error.what() << '\n';
                std::exit(1);
            }
            std::exit(TempDir::ReadFile(site + "/NotZarvelingtop.txt") == report ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}
#endif

// A held link that alone outgrows what is kept in memory comes back from the file whole, and
// the links held after it go to the file in their turn: none makes a page be read ahead of its
// turn.
TEST(PageChecker, AHeldLinkLongerThanTheLimitReadsNoPageAhead) {
    TempDir dir;
    const TemporaryFolder temporary(dir.path());
    const std::vector<std::string> pages = {dir.Write("a.htm", ""), dir.Write("b.htm", ""),
                                            dir.Write("z.htm", "")};
    PageAnchors anchors(pages);
    ReportFile report(dir / kReportFileName);
    RecordingProgress progress;
    PageChecker checker(report, progress, LinkRules{.reading = LinkReading::Html}, &anchors);
    const std::string longValue = "z.htm#" + std::string(PageChecker::kHeldBackLimit + 100, 'f');
    checker.StartPage(pages[0]);
    checker.CheckLink({longValue, longValue, "a", "href", {1, 1}});
    checker.CheckLink({"weg-a.gif", "weg-a.gif", "img", "src", {2, 1}});
    anchors.PageScanned(AnchorSet());
    checker.WriteDecided();
    checker.StartPage(pages[1]);
    for (int i = 0; i < 3; ++i) {
        checker.CheckLink({"weg-b.gif", "weg-b.gif", "img", "src", {1, 1}});
    }
    anchors.PageScanned(AnchorSet());
    checker.WriteDecided();
    EXPECT_EQ(anchors.pagesRead(), 0u);
    checker.StartPage(pages[2]);
    anchors.PageScanned(AnchorSet());
    checker.WriteAll();
    report.Close();
    const std::string inA = " --> in file: " + pages[0];
    const std::string inB = " --> in file: " + pages[1];
    EXPECT_EQ(progress.missing,
              (std::vector<std::string>{longValue + inA, "weg-a.gif" + inA, "weg-b.gif" + inB,
                                        "weg-b.gif" + inB, "weg-b.gif" + inB}));
}

// Each page of the run is read once with fragments, whether a fragment names it before its turn,
// after it, or in it; a page that is no page of the run is read once however often it is asked.
// The system counts the openings (inotify), with the start directory given both ways.
#ifdef __linux__
TEST(RunLinkCheck, FragmentsReadEachPageOnce) {
    TempDir dir;
    dir.Write("buiten.html", "<p id=b1><p id=b2>");
    dir.Write("site/p1.html",
              "<p id=een><a href=\"p2.html#twee\"><a href=\"p3.html#drie\">"
              "<a href=\"p4.html#geen\"><a href=\"p5.html#vijf\"><a href=\"../buiten.html#b1\">"
              "<a href=\"anders.xhtml#x1\"><a href=\"#een\">");
    dir.Write("site/p2.html",
              "<h1 id=twee><a href=\"../buiten.html#b2\"><a href=\"anders.xhtml#x2\">");
    dir.Write("site/p3.html",
              "<a name=drie><a href=\"../buiten.html#b3\"><a href=\"p3.html#vier\">");
    dir.Write("site/p4.html", "<p id=vier><a href=\"anders.xhtml#x3\">");
    dir.Write("site/p5.html", "<p id=vijf><a href=\"p1.html#een\"><a href=\"p1.html#nul\">");
    dir.Write("site/anders.xhtml", "<p id=x1><p id=x2>");
    const std::string site = dir / "site";
    const std::string p1 = site + "/p1.html", p3 = site + "/p3.html", p5 = site + "/p5.html";
    const std::vector<std::string> expected = {
        p1 + ":1:66 p4.html#geen -> " + p1.substr(0, p1.size() - 7) + "p4.html (fragment)",
        p3 + ":1:23 ../buiten.html#b3 -> " + (dir / "buiten.html") + " (fragment)",
        p3 + ":1:51 p3.html#vier -> " + p3 + " (fragment)",
        site + "/p4.html:1:21 anders.xhtml#x3 -> " + site + "/anders.xhtml (fragment)",
        p5 + ":1:43 p1.html#nul -> " + p1 + " (fragment)",
    };
    const std::map<std::string, int> once = {
        {"NotZarvelingtop.txt", 1},
        {"buiten.html", 1},
        {"anders.xhtml", 1},
        {"p1.html", 1},
        {"p2.html", 1},
        {"p3.html", 1},
        {"p4.html", 1},
        {"p5.html", 1},
    };
    const std::filesystem::path cwd = std::filesystem::current_path();
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "start directory relative" : "start directory absolute");
        Openings openings({dir.path(), site});
        RecordingProgress progress;
        if (relative) {
            std::filesystem::current_path(dir.path());
        }
        RunLinkCheck(
            relative ? "site" : site, progress,
            RunOptions{.reading = LinkReading::Html, .siteRoot = dir.path(), .fragments = true});
        std::filesystem::current_path(cwd);
        EXPECT_EQ(openings.Counted(), once);
        std::vector<std::string> records = progress.records;
        if (relative) {
            for (std::string& record : records) {
                record.insert(0, dir.path() + "/");
            }
        }
        EXPECT_EQ(records, expected);
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
