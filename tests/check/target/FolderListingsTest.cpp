/*
 * Checks, on real folders in a temporary directory, how a folder's entries are read, limited and
 * remembered. Each test asks one FolderListings several times, so that a later answer shows what
 * an earlier call left behind. The entries pointer is looked at only after an outcome of Listed,
 * and foldersRead() tells reads of the disk from answers already held.
 */
#include "target/FolderListings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempDir.h"
#include "util/FolderReader.h"

namespace zarvelingtop {
namespace {

using Outcome = FolderListings::Outcome;

// The key ends in "/", and Keep, Kept and Of must all be given the same spelling to mean the same
// folder.
std::string FolderOf(const TempDir& dir, const std::string& name) {
    return dir.path() + "/" + name + "/";
}

TEST(FolderListings, ReadsEachFolderOnceWithTheTypesItsListingTells) {
    TempDir dir;
    dir.Write("site/a.htm", "");
    std::filesystem::create_directories(dir / "site/sub");
    FolderListings listings;
    const FlatStringMap* entries = nullptr;
    ASSERT_EQ(listings.Of(FolderOf(dir, "site"), entries), Outcome::Listed);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(static_cast<FolderReader::Type>(*entries->Find("a.htm")),
              FolderReader::Type::Regular);
    EXPECT_EQ(static_cast<FolderReader::Type>(*entries->Find("sub")), FolderReader::Type::Folder);
    dir.Write("site/late.htm", "");
    const FlatStringMap* again = nullptr;
    EXPECT_EQ(listings.Of(FolderOf(dir, "site"), again), Outcome::Listed);
    EXPECT_EQ(again, entries);  // the run reads one state of the folder
    EXPECT_EQ(listings.foldersRead(), 1u);
}

TEST(FolderListings, GivesUpOnAFolderOfMoreEntriesThanAllowedUntilAllowed) {
    TempDir dir;
    for (int i = 0; i < 10; ++i) {
        dir.Write("site/p" + std::to_string(i) + ".htm", "");
    }
    FolderListings listings;
    const FlatStringMap* entries = nullptr;
    // Ten entries against a limit of 9 are refused, and the refusal is not remembered: a limit of
    // 10, which the folder just meets, lists it.
    EXPECT_EQ(listings.Of(FolderOf(dir, "site"), entries, 9), Outcome::TooManyEntries);
    EXPECT_EQ(listings.Of(FolderOf(dir, "site"), entries, 10), Outcome::Listed);
    EXPECT_EQ(entries->size(), 10u);
    // Once listed, the folder is answered whole even under a limit of 1.
    EXPECT_EQ(listings.Of(FolderOf(dir, "site"), entries, 1), Outcome::Listed);
}

TEST(FolderListings, KeepsAFolderReadElsewhereAndNeverReadsAFolderNamedWithANul) {
    TempDir dir;
    dir.Write("site/a.htm", "");
    FolderListings listings;
    FlatStringMap kept;
    kept.Insert("kept.htm", static_cast<std::uint8_t>(FolderReader::Type::Regular));
    listings.Keep(FolderOf(dir, "site"), std::move(kept));
    EXPECT_TRUE(listings.Kept(FolderOf(dir, "site")));
    const FlatStringMap* entries = nullptr;
    ASSERT_EQ(listings.Of(FolderOf(dir, "site"), entries), Outcome::Listed);
    EXPECT_NE(entries->Find("kept.htm"), nullptr);
    EXPECT_EQ(entries->Find("a.htm"), nullptr);

    EXPECT_EQ(listings.Of(FolderOf(dir, "missing"), entries), Outcome::Unreadable);
    EXPECT_EQ(listings.Of(FolderOf(dir, "missing"), entries), Outcome::Unreadable);
    // The length of 8 carries the string past its NUL to the last "/"; without it the path would
    // end at "/site".
    EXPECT_EQ(listings.Of(dir.path() + std::string("/site\0x/", 8), entries), Outcome::Unreadable);
    // The one read is the first try at "missing".
    EXPECT_EQ(listings.foldersRead(), 1u);
}

}  // namespace
}  // namespace zarvelingtop
