// The store's file as the file system presents it: links are followed to a regular file and
// written through, anything else is never opened, replaced or created beside. Each case starts a
// copy of the program (the window's start writes only the start-up records), which must end.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QProcess>
#include <QSettings>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "StartupRecords.h"
#include "StoreFixture.h"
#include "dvReg.h"

namespace {

using dvReg::RootKey;

// A copy that has not ended by then hangs.
constexpr int kStartTimeoutMs = 60000;

void Require(bool done, const std::string& what) {
    if (!done) {
        throw std::runtime_error(what + ": " + std::strerror(errno));
    }
}

void MakeLink(const std::string& target, const std::string& link) {
    Require(symlink(target.c_str(), link.c_str()) == 0, "symlink " + link);
}

void MakeFifo(const std::string& path) {
    Require(mkfifo(path.c_str(), 0600) == 0, "mkfifo " + path);
}

void MakeSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    Require(path.size() < sizeof address.sun_path, "socket path too long " + path);
    std::copy(path.begin(), path.end(), address.sun_path);
    const int socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
    Require(socketFd >= 0, "socket");
    const bool bound =
        bind(socketFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketFd);
    Require(bound, "bind " + path);
}

enum class Detail {
    Names,  // name, kind and link text
    Full,   // also what any write, rename, open for writing or new entry would change
};

// One line per entry below folder and for folder itself, sorted; links are described, never
// followed.
std::vector<std::string> Describe(const std::string& folder, Detail detail) {
    std::vector<std::string> lines;
    const auto describe = [&](const std::filesystem::path& path) {
        struct stat status {};
        Require(lstat(path.c_str(), &status) == 0, "lstat " + path.string());
        std::string line = path.lexically_relative(folder).string() + " mode " +
                           std::to_string(status.st_mode & S_IFMT);
        if (detail == Detail::Full) {
            line += " perms " + std::to_string(status.st_mode & 07777) + " inode " +
                    std::to_string(status.st_ino) + " device " +
                    std::to_string(major(status.st_rdev)) + ":" +
                    std::to_string(minor(status.st_rdev)) + " size " +
                    std::to_string(status.st_size) + " owner " + std::to_string(status.st_uid) +
                    " changed " + std::to_string(status.st_ctim.tv_sec) + "." +
                    std::to_string(status.st_ctim.tv_nsec) + " modified " +
                    std::to_string(status.st_mtim.tv_sec) + "." +
                    std::to_string(status.st_mtim.tv_nsec);
        }
        if (S_ISLNK(status.st_mode)) {
            line += " -> " + std::filesystem::read_symlink(path).string();
        }
        lines.push_back(line);
    };
    describe(folder);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        describe(entry.path());
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Starts a copy of the program and waits for it to end; one that hangs is ended.
::testing::AssertionResult ACopyStartsAndEnds() {
    QProcess copy;
    copy.setProcessChannelMode(QProcess::ForwardedChannels);
    copy.start(STORE_WRITER, {"kopie", "1"});
    if (!copy.waitForFinished(kStartTimeoutMs)) {
        copy.kill();
        copy.waitForFinished();
        return ::testing::AssertionFailure()
               << "the start did not end: " << copy.errorString().toStdString();
    }
    if (copy.exitStatus() != QProcess::NormalExit || copy.exitCode() != 0) {
        return ::testing::AssertionFailure() << "the start failed, exit code " << copy.exitCode();
    }
    return ::testing::AssertionSuccess();
}

QString ReadProgramPath() {
    return QString::fromStdString(dvReg::TRegRead().Read(
        RootKey::CurrentUser, StartupRecords::kProgramKey, StartupRecords::kProgramSubKey, "Path"));
}

QString ReadMakerName() {
    return QString::fromStdString(
        dvReg::TRegRead().Read(RootKey::CurrentUser, StartupRecords::kMakerKey, "", "Naam"));
}

// A case of its own below temp_: folder/config is the configuration folder and folder/elders a
// folder elsewhere. The store file's own folder is left to the case.
class StoreFileTest : public StoreFixture {
  protected:
    std::string NewCase(const std::string& name) {
        const std::string folder = temp_ / name;
        std::filesystem::create_directories(folder + "/config");
        std::filesystem::create_directories(folder + "/elders");
        UseConfigFolder(folder + "/config");
        return folder;
    }

    // The store cannot be used: a start still ends, reads are empty, writes and deletes do
    // nothing, and nothing below folder changes in any way.
    void ExpectUnusableAndUntouched(const std::string& folder) {
        const std::vector<std::string> before = Describe(folder, Detail::Full);
        ASSERT_TRUE(ACopyStartsAndEnds());
        EXPECT_EQ(ReadMakerName(), "");
        EXPECT_EQ(ReadProgramPath(), "");
        dvReg::TRegWrite().Write(RootKey::CurrentUser, StartupRecords::kMakerKey, "", "Naam",
                                 "niet geschreven");
        EXPECT_EQ(ReadMakerName(), "");
        EXPECT_FALSE(
            dvReg::TRegDeleteBool().Delete(RootKey::CurrentUser, StartupRecords::kMakerKey, ""));
        EXPECT_EQ(Describe(folder, Detail::Full), before);
    }
};

TEST_F(StoreFileTest, ALinkToARegularFileIsWrittenThroughAndBothStayWhereTheyAre) {
    struct Case {
        const char* name;
        const char* target;  // the file the store leads to, below the case's folder
        bool targetExists;
        std::function<void(const std::string& folder, const std::string& store)> make;
    };
    const Case cases[] = {
        {"absolute", "elders/zarvelingtop.ini", true,
         [](const std::string& folder, const std::string& store) {
             MakeLink(folder + "/elders/zarvelingtop.ini", store);
         }},
        {"relative", "elders/zarvelingtop.ini", true,
         [](const std::string&, const std::string& store) {
             MakeLink("../../elders/zarvelingtop.ini", store);
         }},
        {"chain", "elders/dotfiles/zarvelingtop.ini", true,
         [](const std::string& folder, const std::string& store) {
             std::filesystem::create_directories(folder + "/elders/dotfiles");
             MakeLink("dotfiles/zarvelingtop.ini", folder + "/elders/tussen");
             MakeLink(folder + "/elders/tussen", store);
         }},
        // ".." after a linked folder leads to that folder's real parent, not to config.
        {"linked-folder", "elders/zarvelingtop.ini", true,
         [](const std::string& folder, const std::string&) {
             std::filesystem::create_directories(folder + "/elders/map");
             MakeLink("../elders/map", folder + "/config/Drovanta");
             MakeLink("../zarvelingtop.ini", folder + "/elders/map/CurrentUser.ini");
         }},
        // A dotfiles user who links first and fills later gets the file where the link says.
        {"dangling", "elders/nieuw.ini", false,
         [](const std::string&, const std::string& store) {
             MakeLink("../../elders/nieuw.ini", store);
         }},
    };
    for (const Case& link : cases) {
        SCOPED_TRACE(link.name);
        const std::string folder = NewCase(link.name);
        if (std::string(link.name) != "linked-folder") {
            std::filesystem::create_directories(folder + "/config/Drovanta");
        }
        link.make(folder, StoreFile());
        const std::string target = folder + "/" + link.target;
        if (link.targetExists) {
            QSettings(QString::fromStdString(target), QSettings::IniFormat)
                .setValue("Software/Anders/Waarde", "blijft");
        }
        std::vector<std::string> expected = Describe(folder, Detail::Names);
        if (!link.targetExists) {
            expected.push_back(std::string(link.target) + " mode " + std::to_string(S_IFREG));
            std::sort(expected.begin(), expected.end());
        }

        ASSERT_TRUE(ACopyStartsAndEnds());

        EXPECT_EQ(Describe(folder, Detail::Names), expected);
        const QSettings written(QString::fromStdString(target), QSettings::IniFormat);
        EXPECT_EQ(written.value("Software/Drovanta/Zarvelingtop/1.00/Programma/Path").toString(),
                  "/kopie/");
        if (link.targetExists) {
            EXPECT_EQ(written.value("Software/Anders/Waarde").toString(), "blijft");
        }
        EXPECT_EQ(ReadProgramPath(), "/kopie/");
    }
}

TEST_F(StoreFileTest, AnythingButARegularFileMakesTheStoreUnusableAndStaysAsItWas) {
    struct Case {
        const char* name;
        std::function<void(const std::string& folder, const std::string& store)> make;
    };
    std::vector<Case> cases = {
        {"fifo", [](const std::string&, const std::string& store) { MakeFifo(store); }},
        {"fifo-link",
         [](const std::string& folder, const std::string& store) {
             MakeFifo(folder + "/elders/pijp");
             MakeLink(folder + "/elders/pijp", store);
         }},
        {"fifo-chain",
         [](const std::string& folder, const std::string& store) {
             MakeFifo(folder + "/elders/pijp");
             MakeLink("pijp", folder + "/elders/tussen");
             MakeLink("../../elders/tussen", store);
         }},
        {"socket-link",
         [](const std::string& folder, const std::string& store) {
             MakeSocket(folder + "/elders/contact");
             MakeLink(folder + "/elders/contact", store);
         }},
        {"folder-link",
         [](const std::string& folder, const std::string& store) {
             std::filesystem::create_directories(folder + "/elders/map");
             MakeLink(folder + "/elders/map", store);
         }},
        {"loop",
         [](const std::string& folder, const std::string& store) {
             MakeLink(store, folder + "/elders/terug");
             MakeLink(folder + "/elders/terug", store);
         }},
        // Dangling links whose target anyone else could put in place first.
        {"dangling-shared",
         [](const std::string& folder, const std::string& store) {
             std::filesystem::permissions(folder + "/elders", std::filesystem::perms(01777));
             MakeLink(folder + "/elders/nieuw.ini", store);
         }},
        {"dangling-group",
         [](const std::string& folder, const std::string& store) {
             std::filesystem::permissions(folder + "/elders", std::filesystem::perms(0770));
             MakeLink(folder + "/elders/nieuw.ini", store);
         }},
        {"dangling-nofolder",
         [](const std::string& folder, const std::string& store) {
             MakeLink(folder + "/elders/ontbreekt/nieuw.ini", store);
         }},
    };
    if (geteuid() == 0) {
        cases.push_back(
            {"dangling-foreign", [](const std::string& folder, const std::string& store) {
                 // nobody's folder, closed to everyone else as a home folder is
                 Require(chown((folder + "/elders").c_str(), 65534, 65534) == 0, "chown");
                 MakeLink(folder + "/elders/nieuw.ini", store);
             }});
    }
    for (const Case& special : cases) {
        SCOPED_TRACE(special.name);
        const std::string folder = NewCase(special.name);
        std::filesystem::create_directories(folder + "/config/Drovanta");
        special.make(folder, StoreFile());
        ExpectUnusableAndUntouched(folder);
        if (HasFatalFailure()) {
            return;
        }
    }
}

// The node has /dev/null's numbers and lies in the test's own folder.
TEST_F(StoreFileTest, ADeviceNodeIsNeitherOpenedNorReplaced) {
    for (const bool throughLink : {true, false}) {
        SCOPED_TRACE(throughLink ? "a link to the node" : "the node itself");
        const std::string folder = NewCase(throughLink ? "device-link" : "device");
        std::filesystem::create_directories(folder + "/config/Drovanta");
        const std::string node = throughLink ? folder + "/elders/nul" : StoreFile();
        if (mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
            GTEST_SKIP() << "making a device node needs root: " << std::strerror(errno);
        }
        if (throughLink) {
            MakeLink(node, StoreFile());
        }
        ExpectUnusableAndUntouched(folder);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace
