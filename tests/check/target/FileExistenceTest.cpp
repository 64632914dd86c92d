#include "target/FileExistence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "util/FlatStringMap.h"
#include "util/FolderReader.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "DeepFolder.h"
#include "ReadOverride.h"
#include "util/IoError.h"
#endif

namespace zarvelingtop {
namespace {

namespace fs = std::filesystem;

// The path of name in dir as the core asks for it: written with "/", as link targets are.
std::string Target(const TempDir& dir, const std::string& name) {
    return dir.path() + "/" + name;
}

// Links, named pipes and a folder kept from its reader are made with the POSIX calls; and only
// there are folders listed.
#ifndef _WIN32

bool StatSaysRegular(const std::string& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

// Every kind of entry a folder can hold, and names that are not there: "names" gets each name a
// question may ask for, in the folder "sub" of dir.
std::vector<std::string> MakeMixedFolder(const TempDir& dir, const std::string& sub) {
    const std::string folder = dir / sub;
    fs::create_directories(folder + "/folder");
    fs::create_directories(dir / "elsewhere/folder");
    dir.Write("elsewhere/file.htm", "");
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) {
        names.push_back("page" + std::to_string(i) + ".htm");
        dir.Write(sub + "/" + names.back(), "");
    }
    dir.Write(sub + "/Mixed.HTM", "");
    EXPECT_EQ(symlink((dir / "elsewhere/file.htm").c_str(), (folder + "/to-file.htm").c_str()), 0);
    EXPECT_EQ(symlink((dir / "elsewhere/folder").c_str(), (folder + "/to-folder.htm").c_str()), 0);
    EXPECT_EQ(symlink("nowhere.htm", (folder + "/dangling.htm").c_str()), 0);
    EXPECT_EQ(symlink("loop.htm", (folder + "/loop.htm").c_str()), 0);
    EXPECT_EQ(mkfifo((folder + "/fifo.htm").c_str(), 0600), 0);
    fs::create_directories(folder + "/locked");
    dir.Write(sub + "/locked/inside.htm", "");
    names.insert(names.end(), {"Mixed.HTM",
                               "mixed.htm",
                               "MIXED.HTM",
                               "to-file.htm",
                               "to-folder.htm",
                               "dangling.htm",
                               "loop.htm",
                               "fifo.htm",
                               "folder",
                               "locked",
                               "absent.htm",
                               "PAGE1.htm",
                               "locked/inside.htm",
                               "folder/x.htm",
                               "absent/index.html",
                               "page1.htm/index.html",
                               "fifo.htm/index.html",
                               "to-folder.htm/x.htm",
                               "to-file.htm/x.htm",
                               "Folder/x.htm"});
    return names;
}

// Asks about every name, in the order given and again in reverse, and compares each answer
// with a stat of its own.
void ExpectStatAnswers(FileExistence& files, const std::string& folder,
                       const std::vector<std::string>& names) {
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = round == 0 ? names[i] : names[names.size() - 1 - i];
            const std::string path = folder + "/" + name;
            EXPECT_EQ(files.IsRegularFile(path), StatSaysRegular(path)) << path;
        }
    }
}

TEST(FileExistence, AnswersAsAStatOfEachPathWouldWhetherListedOrAsked) {
    TempDir dir;
    const std::vector<std::string> names = MakeMixedFolder(dir, "site");
    FolderListings listedListings;
    FileExistence listed(listedListings);
    ExpectStatAnswers(listed, dir / "site", names);
    // Few questions are asked one by one, and answered the same.
    FolderListings askedListings;
    FileExistence asked(askedListings);
    ExpectStatAnswers(asked, dir / "site", {"page1.htm", "to-file.htm", "fifo.htm", "absent.htm"});
}

// A folder that may be searched but not read cannot be listed; its files are still found.
TEST(FileExistence, AsksOneByOneWhereTheFolderCannotBeListed) {
    TempDir dir;
    const std::vector<std::string> names = MakeMixedFolder(dir, "site");
    ASSERT_EQ(chmod((dir / "site").c_str(), 0311), 0);
    ASSERT_EQ(chmod((dir / "site/locked").c_str(), 0), 0);
    EXPECT_EXIT(
        {
            if (!GiveUpReadOverride() || access((dir / "site").c_str(), R_OK) == 0) {
                std::exit(3);
            }
            FolderListings listings;
            FileExistence files(listings);
            ExpectStatAnswers(files, dir / "site", names);
            std::exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    chmod((dir / "site/locked").c_str(), 0755);
    chmod((dir / "site").c_str(), 0755);
}

TEST(FileExistence, ListsAFolderOnceInsteadOfAskingEachName) {
    TempDir dir;
    for (int i = 0; i < 200; ++i) {
        dir.Write("site/p" + std::to_string(i) + ".htm", "");
    }
    FolderListings listings;
    FileExistence files(listings);
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(files.IsRegularFile(dir / ("site/p" + std::to_string(i) + ".htm")), i < 200);
    }
    // The first names one by one, then one listing and one question about the case of names.
    EXPECT_LE(files.questionsAsked(), 12u);
    const std::size_t asked = files.questionsAsked();
    EXPECT_TRUE(files.IsRegularFile(dir / "site/p7.htm"));
    EXPECT_FALSE(files.IsRegularFile(dir / "site/p7.html"));
    EXPECT_EQ(files.questionsAsked(), asked);
}

// A folder read for the pages answers for the names in it from the first question, and a folder
// below it that it does not hold is no question at all.
TEST(FileExistence, AnswersFromAListingKeptForTheRun) {
    TempDir dir;
    dir.Write("site/a.htm", "");
    dir.Write("site/on-disk-only.htm", "");
    const std::string folder = dir.path() + "/site/";
    FolderListings listings;
    FlatStringMap entries;
    entries.Insert("a.htm", static_cast<std::uint8_t>(FolderReader::Type::Regular));
    entries.Insert("listed-only.htm", static_cast<std::uint8_t>(FolderReader::Type::Regular));
    listings.Keep(folder, std::move(entries));
    FileExistence files(listings);
    EXPECT_TRUE(files.IsRegularFile(folder + "a.htm"));
    EXPECT_TRUE(files.IsRegularFile(folder + "listed-only.htm"));  // as the listing said
    EXPECT_FALSE(files.IsRegularFile(folder + "on-disk-only.htm"));
    EXPECT_FALSE(files.IsRegularFile(folder + "gone/index.html"));
    // No folder read; one question about the case of names.
    EXPECT_EQ(files.questionsAsked(), 1u);
    EXPECT_EQ(listings.foldersRead(), 0u);
}

// A link to a folder asks for its index page; the folder's listing answers for a folder that is
// not there, or is a file.
TEST(FileExistence, AsksNothingInsideWhatAListedFolderDoesNotHold) {
    TempDir dir;
    for (int i = 0; i < 20; ++i) {
        dir.Write("site/p" + std::to_string(i) + ".htm", "");
    }
    dir.Write("site/docs/index.html", "");
    FolderListings listings;
    FileExistence files(listings);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(files.IsRegularFile(dir / ("site/p" + std::to_string(i) + ".htm")));
    }
    const std::size_t asked = files.questionsAsked();
    EXPECT_FALSE(files.IsRegularFile(dir / "site/gone/index.html"));
    EXPECT_FALSE(files.IsRegularFile(dir / "site/p3.htm/index.html"));
    EXPECT_FALSE(files.IsRegularFile(dir / "site/gone/deeper/x.htm"));
    EXPECT_EQ(files.questionsAsked(), asked);
    EXPECT_TRUE(files.IsRegularFile(dir / "site/docs/index.html"));
    EXPECT_EQ(files.questionsAsked(), asked + 1);
    // Far below what is known, a path is asked like any other.
    std::string deep = "site/gone";
    for (int i = 0; i < 40000; ++i) {
        deep += "/x";
    }
    EXPECT_FALSE(files.IsRegularFile(dir / (deep + "/index.html")));
}

TEST(FileExistence, NeverReadsAHugeFolderWholeForAFewNames) {
    TempDir dir;
    for (int i = 0; i < 3000; ++i) {
        dir.Write("big/p" + std::to_string(i) + ".htm", "");
    }
    FolderListings listings;
    FileExistence files(listings);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(files.IsRegularFile(dir / ("big/p" + std::to_string(i * 7) + ".htm")));
    }
    // 20 stats and one listing given up after a few hundred entries.
    EXPECT_EQ(files.questionsAsked(), 21u);
}

// No length of a path keeps the answer from being the stat's, whether its folder is asked name by
// name or listed.
TEST(FileExistence, AnswersForPathsLongerThanTheSystemTakesAtOnce) {
    TempDir dir;
    DeepFolder deep(dir.path());
    ASSERT_GT(deep.path().size(), std::size_t{PATH_MAX});
    deep.Write("b.html");
    deep.Write("sub/");
    deep.Write("sub/index.html");
    for (int i = 0; i < 30; ++i) {
        deep.Write("p" + std::to_string(i) + ".htm");
    }
    const std::string folder = deep.path() + "/";
    const struct {
        std::string name;
        bool regular;
    } cases[] = {
        {"b.html", true},        {"sub", false},
        {"sub/", false},         {"sub/index.html", true},
        {"gone.html", false},    {"sub/gone.html", false},
        {"b.html/x.htm", false}, {std::string(300, 'n'), false},
    };
    FolderListings askedListings;
    FileExistence asked(askedListings);
    for (const auto& c : cases) {
        EXPECT_EQ(asked.IsRegularFile(folder + c.name), c.regular) << c.name.substr(0, 20);
    }
    FolderListings listedListings;
    FileExistence listed(listedListings);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(listed.IsRegularFile(folder + "p" + std::to_string(i) + ".htm"), i < 30) << i;
    }
    // The first names one by one, then one listing and one question about the case of names.
    EXPECT_LE(listed.questionsAsked(), 12u);
    for (const auto& c : cases) {
        EXPECT_EQ(listed.IsRegularFile(folder + c.name), c.regular) << c.name.substr(0, 20);
    }
}

// Where the system cannot tell (here: no descriptor left for the folders on the way), the target
// is not taken for missing: the question fails, naming the path.
TEST(FileExistence, AQuestionTheSystemCannotAnswerIsAnError) {
    TempDir dir;
    DeepFolder deep(dir.path());
    deep.Write("b.html");
    const std::string path = deep.path() + "/b.html";
    // No descriptor can be opened past those open now, until the limit is restored (the
    // sanitizers need one to look at the error).
    rlimit before{};
    getrlimit(RLIMIT_NOFILE, &before);
    const auto leaveNoDescriptor = [&before] {
        const int lowestFree = dup(0);
        close(lowestFree);
        const rlimit none{static_cast<rlim_t>(lowestFree), before.rlim_max};
        setrlimit(RLIMIT_NOFILE, &none);
    };
    EXPECT_EXIT(
        {
            leaveNoDescriptor();
            FolderListings listings;
            FileExistence files(listings);
            try {
                files.IsRegularFile(path);
            } catch (const IoError& error) {
                setrlimit(RLIMIT_NOFILE, &before);
                std::exit(error.path() == path ? 0 : 2);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

#endif

TEST(FileExistence, AFirstAnswerStandsForTheRestOfTheRun) {
    TempDir dir;
    dir.Write("site/keep.htm", "");
    FolderListings listings;
    FileExistence files(listings);
    EXPECT_FALSE(files.IsRegularFile(Target(dir, "site/late.htm")));
    dir.Write("site/late.htm", "");
    for (int i = 0; i < 20; ++i) {  // enough names to list the folder, which now holds late.htm
        files.IsRegularFile(Target(dir, "site/n" + std::to_string(i) + ".htm"));
    }
    EXPECT_FALSE(files.IsRegularFile(Target(dir, "site/late.htm")));
    EXPECT_TRUE(files.IsRegularFile(Target(dir, "site/keep.htm")));
    EXPECT_FALSE(files.IsRegularFile(Target(dir, std::string("site/keep.htm\0x", 15))));
}

#ifdef _WIN32
// Windows finds a file by other spellings than the name its folder lists, so no listing may
// answer: every distinct name is asked, however many go to one folder.
TEST(FileExistence, AnswersAsWindowsFindsFilesAskingEveryName) {
    TempDir dir;
    constexpr int kPages = 40;
    for (int i = 0; i < kPages; ++i) {
        dir.Write("site/page" + std::to_string(i) + ".htm", "");
    }
    fs::create_directory(dir / "site/folder.htm");
    FolderListings listings;
    FileExistence files(listings);
    for (int i = 0; i < kPages; ++i) {
        EXPECT_TRUE(files.IsRegularFile(Target(dir, "site/page" + std::to_string(i) + ".htm")));
    }
    const struct {
        std::string name;
        bool regular;
    } spellings[] = {
        {"PAGE1.HTM", true},    {"Page2.Htm", true},   {"page3.htm.", true},  {"page4.htm ", true},
        {"page5.htm. .", true}, {"folder.htm", false}, {"FOLDER.HTM", false}, {"absent.htm", false},
    };
    for (const auto& spelling : spellings) {
        EXPECT_EQ(files.IsRegularFile(Target(dir, "site/" + spelling.name)), spelling.regular)
            << "\"" << spelling.name << "\"";
    }
    EXPECT_EQ(files.questionsAsked(), kPages + std::size(spellings));
}
#endif

}  // namespace
}  // namespace zarvelingtop
