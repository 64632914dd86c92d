/*
 * Checks how ListPages gathers the pages of a folder and how SortFileList orders them. The tests
 * write files into a TempDir, list them and compare whole paths, sorting first where several are
 * found, so that the order of the listing itself does not matter. Two tests sort fixed paths
 * without touching the disk, one of them under a Dutch locale that it sets for the whole process
 * and must put back. The last test also takes the folder listings that ListPages hands to its
 * callback.
 */
#include "list/HtmlFiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "TempDir.h"
#include "list/FileListOrder.h"
#include "util/FolderReader.h"
#include "util/IoError.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace zarvelingtop {
namespace {

using Paths = std::vector<std::string>;

// The Dutch locale as each system names it.
#ifdef _WIN32
constexpr char kDutchLocale[] = "Dutch_Netherlands";
#else
constexpr char kDutchLocale[] = "nl_NL.UTF-8";
#endif

TEST(HtmlFiles, ListsHtmAndHtmlInAnyCaseButNoDirectoriesOrSubfolders) {
    TempDir dir;
    for (const char* name : {"a.htm", "B.HTM", "c.Html", ".hidden.htm", "d.htmx", "e.txt",
                             "NotZarvelingtop.txt", "htm", "sub/inner.htm"}) {
        dir.Write(name, "");
    }
    std::filesystem::create_directory(dir / "folder.htm");
    // A leading dot does not hide a page, while "htm" without a dot and the folder named like a
    // page stay out.
    Paths expected{dir / ".hidden.htm", dir / "a.htm", dir / "B.HTM", dir / "c.Html"};
#ifndef _WIN32
    // A link whose target does not exist is still listed, so a missing target does not keep a page
    // out of the list.
    ASSERT_EQ(symlink("nowhere.htm", (dir / "dangling.htm").c_str()), 0);
    expected.push_back(dir / "dangling.htm");
#endif

    Paths list;
    ListPages(dir.path(), false, list);
    SortFileList(list);
    EXPECT_EQ(list, expected);
}

TEST(HtmlFiles, AddsNothingForAFolderWithoutPagesAndThrowsForOneThatCannotBeRead) {
    TempDir dir;
    // The entry put in beforehand must survive: ListPages adds to the list and does not clear it.
    Paths list{"kept"};
    ListPages(dir.path(), true, list);
    EXPECT_EQ(list, Paths{"kept"});

    try {
        ListPages(dir / "missing", false, list);
        FAIL() << "no error for a missing folder";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), dir / "missing");
        EXPECT_EQ(std::string(error.what()), "De directorie kan niet worden gelezen: " +
                                                 (dir / "missing") + ": " + error.reason());
        EXPECT_FALSE(error.reason().empty());
    }
}

TEST(HtmlFiles, JoinsWithoutDoublingTheSeparator) {
    Paths list;
    TempDir dir;
    dir.Write("a.htm", "");
    ListPages(dir.path() + TempDir::kSeparator, false, list);
    EXPECT_EQ(list, Paths{dir / "a.htm"});
}

TEST(HtmlFiles, SortsWithoutRegardToCaseInByteOrderOtherwise) {
    Paths list{"d/b.htm",      "d/_x.htm", "d/A.htm", "d/a.htm",        "d/C.htm",
               "d/a.htm~.htm", "d/10.htm", "d/9.htm", "d/\xC3\xA9.htm", "d/Z.htm"};
    SortFileList(list);
    // Case is folded to lower, which puts "_" (0x5F) before "a" (0x61); folded to upper, it would
    // follow "A" (0x41). Paths equal but for case fall back on their bytes, so A.htm precedes
    // a.htm. Digits are not read as numbers, so 10 precedes 9, and bytes from 0x80 up sort after
    // the letters.
    EXPECT_EQ(list, (Paths{"d/10.htm", "d/9.htm", "d/_x.htm", "d/A.htm", "d/a.htm", "d/a.htm~.htm",
                           "d/b.htm", "d/C.htm", "d/Z.htm", "d/\xC3\xA9.htm"}));
}

// The setup script makes the Dutch locale; a machine without it cannot show the order users see.
TEST(HtmlFiles, SortsInTheUsersCollationWithoutRegardToCase) {
    // Copied into a string, since the text setlocale returns may be overwritten by the next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, kDutchLocale), nullptr)
        << "no " << kDutchLocale << " locale: scripts/setup.sh generates it";
    Paths list{"d/Z.htm",        "d/\xC3\xA9.htm",  "d/e.htm",  "d/f.htm",
               "d/\xC3\x89.htm", "d/E.htm",         "d/a.htm",  "d/\xFF.htm",
               "d/B.htm",        "d/\xC3\xA9z.htm", "d/10.htm", "d/9.htm"};
    SortFileList(list);
    // Put back before the checks, as the locale holds for the whole process and later tests would
    // sort by it.
    std::setlocale(LC_ALL, before.c_str());
    // e, E, é and É are one letter here, told apart by their bytes; an undecodable byte keeps a
    // place of its own.
    const Paths expected{"d/10.htm",        "d/9.htm", "d/a.htm",        "d/B.htm",
                         "d/E.htm",         "d/e.htm", "d/\xC3\x89.htm", "d/\xC3\xA9.htm",
                         "d/\xC3\xA9z.htm", "d/f.htm", "d/Z.htm"};
    // Where the undecodable name lands is left open. It is taken out of a copy to compare the
    // other 11, and the size of the full list, 12, shows that sorting did not lose it.
    Paths withoutUndecodable = list;
    std::erase(withoutUndecodable, std::string("d/\xFF.htm"));
    EXPECT_EQ(withoutUndecodable, expected);
    EXPECT_EQ(list.size(), expected.size() + 1);
}

// Each folder is read once, and its listing handed on with the names and types it tells.
TEST(HtmlFiles, ListsSubfoldersOnlyWhenRecursiveAndNeverThroughLinks) {
    TempDir dir;
    dir.Write("top.htm", "");
    dir.Write("sub/deeper/deep.htm", "");
    dir.Write("other/notes.txt", "");
    // Windows programs make links only with a right that few users have (and Wine makes none):
    // CI checks a linked folder under Wine with a link that it makes itself.
#ifndef _WIN32
    ASSERT_EQ(symlink(dir.path().c_str(), (dir / "loop").c_str()), 0);
#endif
    using Type = FolderReader::Type;
    // The listing keeps each type as a byte. A name not in it gives nullopt, which differs from
    // every type.
    const auto typeOf = [](const FlatStringMap& entries, std::string_view name) {
        const std::uint8_t* type = entries.Find(name);
        return type == nullptr ? std::optional<Type>() : static_cast<Type>(*type);
    };

    for (const bool recursive : {false, true}) {
        Paths pages;
        Paths folders;
        ListPages(dir.path(), recursive, pages,
                  [&](const std::string& folder, FlatStringMap entries) {
                      folders.push_back(folder);
                      // Runs in both rounds, as the top folder is read whether or not the listing
                      // is recursive.
                      if (folder == dir.path()) {
                          EXPECT_EQ(typeOf(entries, "top.htm"), Type::Regular);
                          EXPECT_EQ(typeOf(entries, "sub"), Type::Folder);
#ifndef _WIN32
                          EXPECT_EQ(typeOf(entries, "loop"), Type::Link);
#endif
                          EXPECT_EQ(typeOf(entries, "absent.htm"), std::nullopt);
                      }
                  });
        Paths expectedPages{dir / "top.htm"};
        Paths expectedFolders{dir.path()};
        if (recursive) {
            expectedPages.push_back(dir / "sub/deeper/deep.htm");
            // The folder "other" has no pages but is handed on all the same. "loop" leads back to
            // the top and must not appear here, nor its pages above.
            expectedFolders.insert(expectedFolders.end(),
                                   {dir / "other", dir / "sub", dir / "sub/deeper"});
        }
        for (Paths* paths : {&pages, &folders, &expectedPages, &expectedFolders}) {
            SortFileList(*paths);
        }
        EXPECT_EQ(pages, expectedPages);
        EXPECT_EQ(folders, expectedFolders);
    }
}

}  // namespace
}  // namespace zarvelingtop
