#include "target/ListedNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "TempDir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "ReadOverride.h"
#endif

namespace zarvelingtop {
namespace {

// The folder's path as the core writes it, with "/", ending in "/".
std::string Slashed(const TempDir& dir) {
    return TempDir::Slashed(dir.path()) + "/";
}

TEST(ListedNames, SpellsEachNameBelowTheStartAsItsFolderListsIt) {
    TempDir dir;
    dir.Write("site/images/logo.png", "");
    dir.Write("site/Docs/Handleiding.html", "");
    dir.Write("site/café/menu.html", "");
    const std::string top = Slashed(dir);
    const std::string site = top + "site/";
    FolderListings listings;
    ListedNames names(listings);
    const struct {
        std::string path;
        std::optional<std::string> spelled;
    } cases[] = {
        {site + "images/logo.png", site + "images/logo.png"},
        {site + "Images/Logo.PNG", site + "images/logo.png"},
        {site + "IMAGES/", site + "images/"},
        {site + "docs/handleiding.HTML", site + "Docs/Handleiding.html"},
        {site + "images/gone.png", std::nullopt},
        {site + "gone/logo.png", std::nullopt},
        // Only the letters a to z have a case.
        {site + "CAFé/menu.html", site + "café/menu.html"},
        {site + "CAFÉ/menu.html", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names.SpellingIgnoringCase(c.path, site.size()), c.spelled) << c.path;
    }
    // What comes before the start is taken as written.
    EXPECT_EQ(names.SpellingIgnoringCase(site + "Images/logo.png", site.size() + 7),
              site + "Images/logo.png");
    EXPECT_EQ(names.SpellingIgnoringCase(top + "SITE/Images/logo.png", top.size()),
              site + "images/logo.png");
}

TEST(ListedNames, TellsWhetherEveryNameIsListedAsWritten) {
    TempDir dir;
    dir.Write("site/images/logo.png", "");
    const std::string top = Slashed(dir);
    const std::string site = top + "site/";
    FolderListings listings;
    ListedNames names(listings);
    EXPECT_TRUE(names.ListsAsWritten(site + "images/logo.png", site.size()));
    EXPECT_TRUE(names.ListsAsWritten(site + "images/", site.size()));
    EXPECT_FALSE(names.ListsAsWritten(site + "Images/logo.png", site.size()));
    EXPECT_FALSE(names.ListsAsWritten(site + "images/LOGO.png", site.size()));
    EXPECT_FALSE(names.ListsAsWritten(site + "images/gone.png", site.size()));
    EXPECT_TRUE(names.ListsAsWritten(top + "SITE/images/logo.png", top.size() + 5));
}

#ifndef _WIN32
// Where a folder lists one name in several cases, the name as written wins, and else the first in
// byte order; a folder that cannot be listed takes a name as written.
TEST(ListedNames, ChoosesAmongNamesThatDifferOnlyInCase) {
    TempDir dir;
    dir.Write("site/Logo.png", "");
    dir.Write("site/LOGO.png", "");
    dir.Write("site/logo.png", "");
    dir.Write("closed/sub/Page.html", "");
    const std::string top = Slashed(dir);
    FolderListings listings;
    ListedNames names(listings);
    EXPECT_EQ(names.SpellingIgnoringCase(top + "site/Logo.png", top.size()), top + "site/Logo.png");
    EXPECT_EQ(names.SpellingIgnoringCase(top + "site/lOGO.png", top.size()), top + "site/LOGO.png");
    // A folder that may be searched but not read.
    ASSERT_EQ(chmod((dir / "closed").c_str(), 0311), 0);
    EXPECT_EXIT(
        {
            if (!GiveUpReadOverride() || access((dir / "closed").c_str(), R_OK) == 0) {
                std::exit(3);
            }
            FolderListings listings;
            ListedNames unlisted(listings);
            const bool kept =
                unlisted.SpellingIgnoringCase(top + "closed/sub/page.html", top.size()) ==
                top + "closed/sub/Page.html";
            std::exit(
                kept && unlisted.ListsAsWritten(top + "closed/sub/Page.html", top.size()) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    chmod((dir / "closed").c_str(), 0755);
}
#endif

}  // namespace
}  // namespace zarvelingtop
