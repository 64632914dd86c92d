#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The report against what can happen to it outside the checker's pages: standard streams left
// closed, a name taken by something else than a file, a second run on the same folder, a run
// stopped by a signal. Run through the command-line checker as a user would run it.

namespace zarvelingtop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kReportName = "NotZarvelingtop.txt";
const std::string kSeeReport = "voor details zie : NotZarvelingtop.txt\n";
const std::string kElapsed = "verstreken tijd (dd:uu:mm:ss): <tijd>\n<samenvatting>\n";

std::string Error(const std::string& text) {
    return "zarvelingtop-cli: " + text + "\n";
}

std::string InUse(const std::string& report) {
    return Error("Het rapport is in gebruik: " + report +
                 ": een andere controle van deze directorie is nog bezig");
}

// The lock of another program on a report, held the way a run holds it: on POSIX with flock, on
// Windows on the last byte that a file could have.
class ReportHolder {
  public:
#ifdef _WIN32
    explicit ReportHolder(const std::string& report)
        : file_(CreateFileW(TempDir::SystemPath(report).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, 0, nullptr)) {
        OVERLAPPED lastByte{};
        lastByte.Offset = 0xFFFFFFFE;
        lastByte.OffsetHigh = 0xFFFFFFFF;
        held_ = file_ != INVALID_HANDLE_VALUE &&
                LockFileEx(file_, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &lastByte);
    }
    ~ReportHolder() {
        CloseHandle(file_);
    }

  private:
    HANDLE file_;
#else
    explicit ReportHolder(const std::string& report)
        : file_(open(report.c_str(), O_RDONLY | O_CLOEXEC)) {
        held_ = file_ >= 0 && flock(file_, LOCK_EX) == 0;
    }
    ~ReportHolder() {
        close(file_);
    }

  private:
    int file_;
#endif

  public:
    ReportHolder(const ReportHolder&) = delete;
    ReportHolder& operator=(const ReportHolder&) = delete;
    bool held() const {
        return held_;
    }

  private:
    bool held_ = false;
};

// Pages that give many report lines, every target a path of its own, and the report they give.
class ManyMissing {
  public:
    ManyMissing(int pages, int linksPerPage) {
        for (int page = 0; page < pages; ++page) {
            char name[32];
            std::snprintf(name, sizeof name, "p%05d.htm", page);
            std::string bytes;
            for (int link = 0; link < linksPerPage; ++link) {
                const std::string value = "weg" + std::to_string(link) + ".htm";
                bytes += "<a href=\"" + value + "\">\n";
                lines_.push_back(value + " --> in file: " + (dir_ / name) + "\r\n");
            }
            dir_.Write(name, bytes);
        }
    }

    const TempDir& dir() const { return dir_; }
    std::string report() const { return dir_ / kReportName; }

    // The report of a whole run.
    std::string All() const {
        std::string text;
        for (const std::string& line : lines_) {
            text += line;
        }
        return text;
    }

    // Once the running checker has stored its first lines.
    bool WaitUntilTheReportGrows() const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (std::chrono::steady_clock::now() < deadline) {
            std::error_code missing;
            if (fs::file_size(TempDir::SystemPath(report()), missing) > 0 && !missing) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

  private:
    TempDir dir_;
    std::vector<std::string> lines_;
};

// A checker that opens its report on a standard descriptor left closed would write its own
// messages into the report. (Windows keeps the numbers of missing standard handles, and what is
// written to a missing standard output is lost output there: the run ends with status 2.)
TEST(ReportSafety, ClosedStandardDescriptorsNeverReceiveTheReport) {
    const ManyMissing site(3, 100);
    std::string shown = site.All();
    std::erase(shown, '\r');
    const struct {
        std::vector<int> closed;
        bool outShown;
        bool errShown;
    } cases[] = {
        {{1}, false, true},
        {{2}, true, false},
        {{0, 1, 2}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("closed: " + ::testing::PrintToString(c.closed));
        CliSetup setup;
        setup.closedDescriptors = c.closed;
        const CliRun run = RunCli({site.dir().path()}, setup);

        EXPECT_EQ(site.dir().Read(kReportName), site.All());
#ifdef _WIN32
        EXPECT_EQ(run.status, c.outShown ? 1 : 2);
        EXPECT_EQ(run.err.starts_with(kSeeReport + kElapsed), c.errShown) << run.err;
#else
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.errShown ? kSeeReport + kElapsed : "");
#endif
        EXPECT_TRUE(run.out == (c.outShown ? shown : "")) << run.out.size() << " bytes shown";
    }
}

// Links, pipes and signals are POSIX's.
#ifndef _WIN32
// Whatever stands at the report's name, the run ends at once and leaves it, and whatever it
// points at, as it was: a pipe no one reads does not hold the run up, and a link to a page of the
// folder does not empty that page and report nothing missing.
TEST(ReportSafety, ReportNameThatIsNoFileOfItsOwnIsRefused) {
    struct Case {
        std::string_view what;
        void (*make)(const std::string& report);
        std::string reason;
    };
    const Case cases[] = {
        {"link to a file outside the folder",
         [](const std::string& report) { fs::create_symlink("../elders/belangrijk.txt", report); },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"dangling link out of the folder",
         [](const std::string& report) { fs::create_symlink("../elders/nieuw.txt", report); },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"link to a page of the folder",
         [](const std::string& report) { fs::create_symlink("index.htm", report); },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"named pipe that no one reads",
         [](const std::string& report) { ASSERT_EQ(mkfifo(report.c_str(), 0644), 0); },
         "geen gewoon bestand maar een benoemde pijp (FIFO)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("elders/belangrijk.txt", "bewaren\n");
        dir.Write("site/index.htm", "<a href=\"weg.htm\">\n");
        const std::string report = dir / "site/NotZarvelingtop.txt";
        c.make(report);

        const CliRun run = RunCli({dir / "site"});

        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err,
                  Error("Het rapport kan niet worden aangemaakt: " + report + ": " + c.reason));
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(dir.Read("elders/belangrijk.txt"), "bewaren\n");
        EXPECT_FALSE(fs::exists(dir / "elders/nieuw.txt"));
        EXPECT_EQ(dir.Read("site/index.htm"), "<a href=\"weg.htm\">\n");
        EXPECT_TRUE(fs::is_symlink(report) || fs::is_fifo(report));
    }
}

#endif

// "zarvelingtop-cli DIR > DIR/NotZarvelingtop.txt" sends what the checker prints into its own
// report, from the start of the file: the lines found were written over by the closing message.
// The report is refused as any name that is no file of its own; what the checker then says goes
// where the user sent it.
TEST(ReportSafety, ReportThatStandardOutputOrErrorWritesIntoIsRefused) {
    constexpr int kStandardOutput = 1;
    constexpr int kStandardError = 2;
    for (const int stream : {kStandardOutput, kStandardError}) {
        SCOPED_TRACE("stream " + std::to_string(stream));
        TempDir dir;
        dir.Write("index.htm", "<a href=\"weg.htm\">\n<a href=\"ook-weg.htm\">\n");
        const std::string report = dir / kReportName;
        CliSetup setup;
        setup.redirect = CliSetup::Redirect{stream, report};

        const CliRun run = RunCli({dir.path()}, setup);

        EXPECT_EQ(run.status, 2);
        const std::string refused = Error(
            "Het rapport kan niet worden aangemaakt: " + report +
            ": een bestand waarin de standaarduitvoer of de standaardfout al wordt geschreven");
#ifdef _WIN32
        // Written into a file, the message ends in CR LF, as all text does there.
        const std::string inFile = refused.substr(0, refused.size() - 1) + "\r\n";
#else
        const std::string& inFile = refused;
#endif
        EXPECT_EQ(stream == kStandardError ? dir.Read(kReportName) : run.err,
                  stream == kStandardError ? inFile : refused);
        EXPECT_EQ(stream == kStandardError ? run.err : dir.Read(kReportName), "");
    }
}

TEST(ReportSafety, ReportLockedByAnotherProgramIsLeftAlone) {
    TempDir dir;
    dir.Write("index.htm", "<a href=\"weg.htm\">\n");
    const std::string report = dir.Write(kReportName, "van de controle die nog loopt\r\n");
    CliRun refused;
    {
        const ReportHolder holder(report);
        ASSERT_TRUE(holder.held());
        refused = RunCli({dir.path()});
    }

    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, InUse(report));
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(dir.Read(kReportName), "van de controle die nog loopt\r\n");
    // Given up, the report is anyone's again.
    EXPECT_EQ(RunCli({"-q", dir.path()}).status, 1);
    EXPECT_EQ(dir.Read(kReportName), "weg.htm --> in file: " + (dir / "index.htm") + "\r\n");
}

#ifndef _WIN32
// Two command lines on one folder, the second one recursive: it ends at once, and the first one's
// report comes out whole, as if it had run alone.
TEST(ReportSafety, SecondRunOnTheFolderEndsWhileTheFirstRuns) {
    const ManyMissing site(400, 250);
    CliProcess first({"-q", site.dir().path()});
    ASSERT_TRUE(site.WaitUntilTheReportGrows());
    // Held where it is, however fast this machine: the second run meets it for certain.
    first.Signal(SIGSTOP);

    const CliRun second = RunCli({"-q", "-r", site.dir().path()});
    first.Signal(SIGCONT);
    const CliRun firstRun = first.Wait();

    EXPECT_EQ(second.status, 2);
    EXPECT_EQ(second.err, InUse(site.report()));
    EXPECT_EQ(firstRun.status, 1);
    EXPECT_EQ(firstRun.err, kSeeReport + kElapsed);
    EXPECT_TRUE(site.dir().Read(kReportName) == site.All()) << "the report is not the first run's";
}

// Stopped by a signal, the run ends at the next page or link value: the report holds the lines
// found so far, whole, and the checker says so; the status tells which signal it was.
TEST(ReportSafety, StopSignalEndsTheRunWithTheWholePagesChecked) {
    const ManyMissing site(400, 250);
    const std::string all = site.All();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        fs::remove(site.report());
        CliProcess checker({"-q", site.dir().path()});
        ASSERT_TRUE(site.WaitUntilTheReportGrows());
        // Held where it is, the checker cannot end before the signal comes.
        checker.Signal(SIGSTOP);
        checker.Signal(signal);
        checker.Signal(SIGCONT);
        const CliRun run = checker.Wait();

        EXPECT_EQ(run.status, 128 + signal);
        EXPECT_EQ(run.err, kSeeReport + kElapsed +
                               Error("de controle is gestopt; het rapport omvat alleen de "
                                     "pagina's die al gecontroleerd zijn: " +
                                     site.report()));
        const std::string report = site.dir().Read(kReportName);
        EXPECT_GT(report.size(), 0u);
        EXPECT_LT(report.size(), all.size());
        EXPECT_TRUE(all.starts_with(report)) << "not the first lines of the run";
        EXPECT_TRUE(report.ends_with("\r\n")) << "not whole lines";
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
