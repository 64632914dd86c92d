#include "report/ReportFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "TempDir.h"
#include "util/IoError.h"

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#endif

namespace zarvelingtop {
namespace {

namespace fs = std::filesystem;

// The message of the IoError that opening path raises, or "" when it opens.
std::string OpeningError(const std::string& path) {
    try {
        ReportFile report(path);
        report.Close();
    } catch (const IoError& error) {
        return error.what();
    }
    return {};
}

// Links, pipes, sockets, devices and a limit on the size of files are made with the POSIX calls.
#ifndef _WIN32
// A socket bound to path; answers false when this system cannot make one there.
bool BindSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound =
        sock >= 0 && bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (sock >= 0) {
        close(sock);
    }
    return bound;
}

// Whatever stands at the report's name, it is left as it was, and nothing it points at changes:
// not a file outside the folder, not a page of the folder, not a file a dangling link names.
TEST(ReportFile, RefusesEveryNameThatIsNotARegularFileOfItsOwn) {
    struct Case {
        std::string_view what;
        std::function<bool(const TempDir& dir, const std::string& report)> make;  // false: skip
        std::string reason;
    };
    const Case cases[] = {
        {"symbolic link to a file outside the folder",
         [](const TempDir&, const std::string& report) {
             fs::create_symlink("../elders/belangrijk.txt", report);
             return true;
         },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"symbolic link to a page of the folder",
         [](const TempDir&, const std::string& report) {
             fs::create_symlink("index.htm", report);
             return true;
         },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"dangling symbolic link",
         [](const TempDir&, const std::string& report) {
             fs::create_symlink("../elders/nieuw.txt", report);
             return true;
         },
         "geen gewoon bestand maar een symbolische koppeling"},
        {"second name of a file outside the folder",
         [](const TempDir& dir, const std::string& report) {
             fs::create_hard_link(dir / "elders/belangrijk.txt", report);
             return true;
         },
         "een bestand met meer dan een naam (harde koppeling)"},
        {"folder",
         [](const TempDir&, const std::string& report) { return fs::create_directory(report); },
         "geen gewoon bestand maar een directorie"},
        {"named pipe that no one reads",
         [](const TempDir&, const std::string& report) {
             return mkfifo(report.c_str(), 0644) == 0;
         },
         "geen gewoon bestand maar een benoemde pijp (FIFO)"},
        {"socket", [](const TempDir&, const std::string& report) { return BindSocket(report); },
         "geen gewoon bestand maar een socket"},
        // The numbers of the null device: harmless if it were written to after all.
        {"character device",
         [](const TempDir&, const std::string& report) {
             return mknod(report.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
         },
         "geen gewoon bestand maar een apparaat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("elders/belangrijk.txt", "bewaren\n");
        dir.Write("site/index.htm", "<a href=\"weg.htm\">\n");
        const std::string report = dir / "site/NotZarvelingtop.txt";
        if (!c.make(dir, report)) {
            std::cout << "skipped: cannot make a " << c.what << " here\n";
            continue;
        }
        struct stat before {};
        ASSERT_EQ(lstat(report.c_str(), &before), 0);

        EXPECT_EQ(OpeningError(report),
                  "Het rapport kan niet worden aangemaakt: " + report + ": " + c.reason);

        struct stat after {};
        ASSERT_EQ(lstat(report.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(dir.Read("elders/belangrijk.txt"), "bewaren\n");
        EXPECT_EQ(dir.Read("site/index.htm"), "<a href=\"weg.htm\">\n");
        EXPECT_FALSE(fs::exists(dir / "elders/nieuw.txt"));
    }
}

#else
// What Windows lets a program make in place of a file: a folder, and a second name of a file.
TEST(ReportFile, RefusesAFolderOrASecondNameOfAFile) {
    const struct {
        std::string_view what;
        void (*make)(const TempDir& dir, const std::string& report);
        std::string reason;
    } cases[] = {
        {"second name of a file outside the folder",
         [](const TempDir& dir, const std::string& report) {
             fs::create_hard_link(TempDir::SystemPath(dir / "elders/belangrijk.txt"),
                                  TempDir::SystemPath(report));
         },
         "een bestand met meer dan een naam (harde koppeling)"},
        {"folder",
         [](const TempDir&, const std::string& report) {
             fs::create_directory(TempDir::SystemPath(report));
         },
         "geen gewoon bestand maar een directorie"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("elders/belangrijk.txt", "bewaren\n");
        const std::string report = dir / "site/NotZarvelingtop.txt";
        fs::create_directories(dir / "site");
        c.make(dir, report);

        EXPECT_EQ(OpeningError(report),
                  "Het rapport kan niet worden aangemaakt: " + report + ": " + c.reason);
        EXPECT_EQ(dir.Read("elders/belangrijk.txt"), "bewaren\n");
    }
}
#endif

// Also within one process: two runs of one program, or two windows.
TEST(ReportFile, SecondHolderIsRefusedAndChangesNothing) {
    TempDir dir;
    const std::string path = dir.Write("NotZarvelingtop.txt", "van een vorige controle\r\n");
    // Enough lines to be stored before the close, so the refused opening could have cut them.
    const std::string line(100, 'x');
    constexpr int kLines = 1000;
    {
        ReportFile first(path);
        for (int i = 0; i < kLines; ++i) {
            first.WriteLine(line);
        }
        ASSERT_GT(fs::file_size(path), 0u);
        for (const std::string& spelling : {path, dir.path() + "/./NotZarvelingtop.txt"}) {
            EXPECT_EQ(OpeningError(spelling),
                      "Het rapport is in gebruik: " + spelling +
                          ": een andere controle van deze directorie is nog bezig");
        }
        first.Close();
    }
    std::string expected;
    for (int i = 0; i < kLines; ++i) {
        expected += line + "\r\n";
    }
    EXPECT_EQ(TempDir::ReadFile(path), expected);

    // Given up at the close: the next run gets the report, and empties it.
    EXPECT_EQ(OpeningError(path), "");
    EXPECT_EQ(TempDir::ReadFile(path), "");
}

// A disk that fills up in the middle of a line: the part of the line that reached the file is
// taken away again before the error is raised, in the last store at the close as in one before.
#ifndef _WIN32
TEST(ReportFile, WriteThatFailsPartWayLeavesOnlyWholeLines) {
    const std::string line(37, 'r');  // 39 bytes with its line end
    const struct {
        std::string_view what;
        int lines;
        std::uint64_t limit;
        int wholeLines;  // what the report holds afterwards
    } cases[] = {
        {"no room at all", 10, 0, 0},
        {"within the first line", 10, 20, 0},
        {"within the fourth line, stored at the close", 10, 3 * 39 + 20, 3},
        {"right after the fifth line", 10, 5 * 39, 5},
        {"within a line after 100 KiB, stored before the close", 4000, 3000 * 39 + 1, 3000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir / "NotZarvelingtop.txt";
        std::string error;
        {
            ReportFile report(path);
            const FileSizeLimit full(c.limit);
            try {
                for (int i = 0; i < c.lines; ++i) {
                    report.WriteLine(line);
                }
            } catch (const IoError& failure) {
                error = failure.what();
            }
            EXPECT_EQ(report.failed(), !error.empty());
            try {
                report.Close();
            } catch (const IoError& failure) {
                EXPECT_EQ(error, "") << "a second error after " << failure.what();
                error = failure.what();
            }
            EXPECT_TRUE(report.failed());
        }
        EXPECT_EQ(error, "Het rapport kan niet worden geschreven: " + path + ": File too large");
        std::string whole;
        for (int i = 0; i < c.wholeLines; ++i) {
            whole += line + "\r\n";
        }
        EXPECT_EQ(TempDir::ReadFile(path), whole);
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
