#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "CliProcess.h"
#include "TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

// Pages and folders no one would make on purpose, run through the command-line checker as a user
// would run it: what it says, how it ends, and what the report holds afterwards.

namespace zarvelingtop {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr std::string_view kReportName = "NotZarvelingtop.txt";
const std::string kSeeReport = "voor details zie : NotZarvelingtop.txt\n";
const std::string kElapsed = "verstreken tijd (dd:uu:mm:ss): <tijd>\n<samenvatting>\n";
constexpr char kStillReadable[] =
    "this process keeps the right to read past file permissions (root that cannot give it up, a "
    "file system without permissions, or Windows): an unreadable folder cannot be made here";

std::string Error(const std::string& text) {
    return "zarvelingtop-cli: " + text + "\n";
}

std::string Missing(std::string_view value, std::string_view page) {
    return std::string(value) + " --> in file: " + std::string(page);
}

std::string Joined(const Lines& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines) {
        text.append(line).append(end);
    }
    return text;
}

// The report holds exactly these lines, each ended with CR LF, and the output repeats them with
// every control character shown as "?", so that a page cannot steer the user's terminal.
void ExpectReported(const TempDir& dir, const CliRun& run, const Lines& lines) {
    EXPECT_EQ(dir.Read(kReportName), Joined(lines, "\r\n"));
    std::string shown = Joined(lines, "\n");
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        const auto byte = static_cast<unsigned char>(shown[i]);
        if ((byte < ' ' && shown[i] != '\n') || byte == 0x7F) {
            shown[i] = '?';
        }
    }
    EXPECT_EQ(run.out, shown);
}

// Checks a folder holding present.gif and one page of these bytes: the values listed, and only
// those, are reported.
void ExpectOnePage(const std::string& bytes, const Lines& values) {
    TempDir dir;
    dir.Write("present.gif", "");
    const std::string page = dir.Write("pagina.htm", bytes);

    const CliRun run = RunCli({dir.path()});

    Lines lines;
    for (const std::string& value : values) {
        lines.push_back(Missing(value, page));
    }
    EXPECT_EQ(run.status, values.empty() ? 0 : 1);
    EXPECT_EQ(run.err, kSeeReport + kElapsed);
    ExpectReported(dir, run, lines);
}

// Every byte value but 0x1A (which ends the text) and the double quote (which would make markers
// of its own), a few times over: a file that is not text at all.
std::string BinaryBytes() {
    std::string bytes;
    for (int round = 0; round < 4; ++round) {
        for (int byte = 0; byte < 256; ++byte) {
            if (byte != 0x1A && byte != '"') {
                bytes += static_cast<char>(byte);
            }
        }
    }
    return bytes;
}

std::string operator""_bytes(const char* text, std::size_t size) {
    return {text, size};
}

struct PageCase {
    std::string_view what;
    std::string bytes;
    Lines values;  // the values reported, in order
};

TEST(BadPages, OddPageContentIsScannedByTheRules) {
    std::string binary = BinaryBytes();
    binary.insert(700, "SrC=\"x\0y.gif\""_bytes);
    binary.insert(300, "\0href=\"\xC0\xFF_bin.htm\"\0"_bytes);
    const std::string longName = std::string(99996, 'a') + ".htm";
    const std::string ampersands = std::string(99996, '&') + ".gif";
    std::string folders;
    while (folders.size() < 99996) {
        folders += "x/";
    }
    folders += ".gif";

    const PageCase cases[] = {
        {"binary with its markers among all other bytes",
         binary,
         {"\xC0\xFF_bin.htm", "x\0y.gif"_bytes}},
        {"binary that ends its text in its header, as a PNG does",
         "\x89PNG\r\n\x1A\n\0\0\0\rIHDR<img src=\"after.gif\">"_bytes,
         {}},
        {"NUL bytes in and between values",
         "<a\0 href=\"a\0b.htm\">\n\0\0\0<img src=\"present.gif\0\">\n"
         "<body background=\"\0\">\n<img src=\"present.gif\">\0"_bytes,
         {"a\0b.htm"_bytes, "present.gif\0"_bytes}},
        {"CR-only line ends make one line",
         "<a href=\"een.htm\">\r<a href=\"twee.htm\">\r<img src=\"drie.gif\">\r",
         {"een.htm", "drie.gif"}},
        {"0x1A as the first byte", "\x1A<a href=\"weg.htm\">\n", {}},
        {"no bytes at all", "", {}},
        {"values of 100,000 characters, longer than any path",
         "<a href=\"" + longName + "\">\n<img src=\"" + ampersands + "\">\n<body background=\"" +
             folders + "\">\n",
         {longName, ampersands, folders}},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.what);
        ExpectOnePage(page.bytes, page.values);
    }
}

// The marker starts 3 bytes before a 64 MiB boundary, so it also straddles the checker's reads;
// before it, quotes and near-misses of markers all the way.
TEST(BadPages, SingleLineOf64MiBWithTheMarkerAtItsEnd) {
    constexpr std::size_t kMarkerAt = (std::size_t{64} << 20) - 3;
    constexpr std::string_view kFiller = "<p class=\"x\" hre=\"y\" SR=\"z\" background =\"w\"> ";
    std::string page;
    page.reserve(kMarkerAt + 64);
    while (page.size() < kMarkerAt) {
        page += kFiller;
    }
    page.resize(kMarkerAt);
    page += "href=\"ver.htm\">";

    ExpectOnePage(page, {"ver.htm"});
}

// Names that are bytes rather than text, with line ends in them, and links, named pipes and
// devices in place of pages are POSIX's alone.
#ifndef _WIN32
TEST(BadPages, FileNamesWithBlanksHighBytesAndLineEnds) {
    TempDir dir;
    dir.Write("doel met spatie.gif", "");
    dir.Write("\xE9t\xE9.gif", "");
    const std::string bytes =
        "<a href=\"ontbreekt.htm\"><img src=\"doel met spatie.gif\">"
        "<body background=\"\xE9t\xE9.gif\">\n";
    for (const char* name :
         {"met spatie.htm", "caf\xE9.htm", "regel\nbreuk.htm", "terug\rloop.htm"}) {
        dir.Write(name, bytes);
    }

    const CliRun run = RunCli({dir.path()});

    // A CR or LF in a name would break the report's line format: it is written as "?".
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, kSeeReport + kElapsed);
    ExpectReported(dir, run,
                   {Missing("ontbreekt.htm", dir / "caf\xE9.htm"),
                    Missing("ontbreekt.htm", dir / "met spatie.htm"),
                    Missing("ontbreekt.htm", dir / "regel?breuk.htm"),
                    Missing("ontbreekt.htm", dir / "terug?loop.htm")});
}

// A page that cannot be read stops the run at that page; what the pages before it gave stays in
// the report.
TEST(BadPages, PageThatIsNoFileStopsTheRunKeepingEarlierLines) {
    struct Case {
        std::string_view what;
        // Answers false when the machine does not let the test make it.
        bool (*make)(const std::string& path);
        std::string reason;
    };
    const Case cases[] = {
        {"dangling symbolic link",
         [](const std::string& path) {
             fs::create_symlink("weg.htm", path);
             return true;
         },
         "Het bestand kan niet worden geopend: {}: No such file or directory"},
        // A node of its own, never one of the machine's: only root may make one.
        {"device that never ends",
         [](const std::string& path) {
             return mknod(path.c_str(), S_IFCHR | 0644, makedev(1, 5)) == 0;
         },
         "Het bestand kan niet worden gelezen: {}: geen gewoon bestand"},
        {"named pipe that no one writes to",
         [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; },
         "Het bestand kan niet worden gelezen: {}: geen gewoon bestand"},
    };
    for (const Case& page : cases) {
        SCOPED_TRACE(page.what);
        TempDir dir;
        const std::string first = dir.Write("a.htm", "<a href=\"eerste.htm\">\n");
        dir.Write("c.htm", "<a href=\"laatste.htm\">\n");
        const std::string bad = dir / "b.htm";
        if (!page.make(bad)) {
            std::cerr << "skipped, not allowed here: " << page.what << '\n';
            continue;
        }

        const CliRun run = RunCli({dir.path()});

        std::string reason = page.reason;
        reason.replace(reason.find("{}"), 2, bad);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, kSeeReport + kElapsed + Error(reason));
        ExpectReported(dir, run, {Missing("eerste.htm", first)});
    }
}
#endif

TEST(BadPages, StartFolderThatCannotBeListed) {
    TempDir dir;
    dir.Write("a.htm", "<a href=\"weg.htm\">\n");
    // Writable and searchable, so the report can be made, but not readable, so not listed.
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec);

    const auto run = RunCliUnableToRead(dir.path(), {dir.path()});
    fs::permissions(dir.path(), fs::perms::owner_all);
    if (!run) {
        GTEST_SKIP() << kStillReadable;
    }

    EXPECT_EQ(run->status, 2);
    EXPECT_EQ(run->err, kElapsed + Error("De directorie kan niet worden gelezen: " + dir.path() +
                                         ": Permission denied"));
    EXPECT_TRUE(fs::exists(dir / kReportName));
    ExpectReported(dir, *run, {});
}

TEST(BadPages, UnreadableFolderBelowTheStartFolder) {
    TempDir dir;
    dir.Write("a.htm", "<a href=\"weg.htm\">\n");
    dir.Write("binnen/b.htm", "<a href=\"weg.htm\">\n");
    const std::string inner = dir / "binnen";
    fs::permissions(inner, fs::perms::none);

    const auto run = RunCliUnableToRead(inner, {"-r", dir.path()});
    fs::permissions(inner, fs::perms::owner_all);
    if (!run) {
        GTEST_SKIP() << kStillReadable;
    }

    // The folders are all listed before any page is read, so nothing has been found yet.
    EXPECT_EQ(run->status, 2);
    EXPECT_EQ(run->err, kElapsed + Error("De directorie kan niet worden gelezen: " + inner +
                                         ": Permission denied"));
    ExpectReported(dir, *run, {});
}

TEST(BadPages, UnreadablePageStopsTheRunKeepingEarlierLines) {
    TempDir dir;
    const std::string first = dir.Write("a.htm", "<a href=\"eerste.htm\">\n");
    const std::string bad = dir.Write("b.htm", "<a href=\"tweede.htm\">\n");
    dir.Write("c.htm", "<a href=\"laatste.htm\">\n");
    fs::permissions(bad, fs::perms::none);

    const auto run = RunCliUnableToRead(bad, {dir.path()});
    if (!run) {
        GTEST_SKIP() << kStillReadable;
    }

    EXPECT_EQ(run->status, 2);
    EXPECT_EQ(run->err,
              kSeeReport + kElapsed +
                  Error("Het bestand kan niet worden geopend: " + bad + ": Permission denied"));
    ExpectReported(dir, *run, {Missing("eerste.htm", first)});
}

// C1 controls (CSI, U+009B, here) steer a terminal as ESC [ does, written in UTF-8 or, for a
// terminal of an 8-bit code page, as a single byte. They are shown as "?"; the report keeps the
// bytes, and the letters of UTF-8 and of other code pages stay as they are. Names that are bytes
// rather than text, and a limit on the size of files, are POSIX's alone.
#ifndef _WIN32
TEST(BadPages, C1ControlsInNamesAndValuesNeverReachTheTerminal) {
    TempDir dir;
    const std::string page = dir.Write(
        "p\xC2\x9B"
        "2J\xC3\xA9\x9B"
        "0m.htm",
        "<a href=\"w\xC2\x9B"
        "5m\xE2\x82\xAC.htm\"><img src=\"\x9B"
        "4m\xE9.gif\">\n");

    const CliRun run = RunCli({dir.path()});

    const std::string shownPage = dir / "p?2J\xC3\xA9?0m.htm";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "w?5m\xE2\x82\xAC.htm --> in file: " + shownPage +
                           "\n?4m\xE9.gif --> in file: " + shownPage + "\n");
    EXPECT_EQ(dir.Read(kReportName), Joined({Missing("w\xC2\x9B"
                                                     "5m\xE2\x82\xAC.htm",
                                                     page),
                                             Missing("\x9B"
                                                     "4m\xE9.gif",
                                                     page)},
                                            "\r\n"));
}

// The disk fills up in the middle of a line: the run says so and fails, the report holds the
// whole lines before that line, and the output still shows every line found before the failure.
TEST(BadPages, ReportOnAFullDiskKeepsOnlyWholeLines) {
    const struct {
        int missing;
        int wholeLines;  // the lines that fit before the disk is full
    } cases[] = {{2, 1}, {4000, 1500}};
    for (const auto [missing, wholeLines] : cases) {
        SCOPED_TRACE(std::to_string(missing) + " missing targets");
        TempDir dir;
        std::string bytes;
        Lines lines;
        const std::string page = dir / "a.htm";
        for (int i = 0; i < missing; ++i) {
            const std::string value = "weg-" + std::to_string(i) + ".htm";
            bytes += "<a href=\"" + value + "\">\n";
            lines.push_back(Missing(value, page));
        }
        dir.Write("a.htm", bytes);
        const std::string report = dir / kReportName;
        const std::string stored = Joined(Lines(lines.begin(), lines.begin() + wholeLines), "\r\n");
        CliSetup setup;
        setup.fileSizeLimit = stored.size() + 7;

        const CliRun run = RunCli({dir.path()}, setup);

        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, kElapsed + Error("Het rapport kan niet worden geschreven: " + report +
                                            ": File too large"));
        EXPECT_EQ(dir.Read(kReportName), stored);
        const std::string all = Joined(lines, "\n");
        if (missing == 2) {
            // Stored at the close, so every line was found before the failure.
            EXPECT_EQ(run.out, all);
        } else {
            // The run stopped at the write that failed; the lines before it were shown.
            EXPECT_FALSE(run.out.empty());
            EXPECT_LT(run.out.size(), all.size());
            EXPECT_TRUE(all.starts_with(run.out));
            EXPECT_TRUE(run.out.ends_with('\n'));
        }
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
