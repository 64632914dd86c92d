/*
 * Checks how a site's address and base path are read from text, and how a path is placed below
 * such a folder. Addresses and base paths come out in one form, with "/" at both ends, so that
 * they can be compared as plain strings. Input that is refused gives std::nullopt, which stays
 * distinct from an empty string. The tests share no state.
 */
#include "target/ServedSite.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

// A port is dropped where it is its scheme's default (443 for https, 80 for http), while 8443
// stays with the host. The scheme itself is not in the result.
TEST(ServedSite, ReadsASitesAddressAsAUserGivesIt) {
    const struct {
        std::string url;
        // Empty for another scheme or none, a missing host, a user name, a query or a fragment.
        std::optional<SiteAddress> address;
    } cases[] = {
        {"https://example.org/docs/", SiteAddress{"example.org", "/docs/"}},
        {"https://example.org/docs", SiteAddress{"example.org", "/docs/"}},
        {"http://Example.ORG", SiteAddress{"example.org", "/"}},
        {"HTTPS://example.org:443/", SiteAddress{"example.org", "/"}},
        {"http://example.org:80/a/b", SiteAddress{"example.org", "/a/b/"}},
        {"https://example.org:8443/", SiteAddress{"example.org:8443", "/"}},
        {"https://[::1]:8080/x/", SiteAddress{"[::1]:8080", "/x/"}},
        {"https://[::1]/", SiteAddress{"[::1]", "/"}},
        {" https://example.org/my%20docs/../docs/ ", SiteAddress{"example.org", "/docs/"}},
        {"https://example.org/docs/?x=1", std::nullopt},
        {"https://example.org/docs/#x", std::nullopt},
        {"https://user@example.org/", std::nullopt},
        {"https:///docs/", std::nullopt},
        {"ftp://example.org/", std::nullopt},
        {"example.org/docs/", std::nullopt},
        {"//example.org/docs/", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SiteAddressOf(c.url), c.address) << "url: " << c.url;
    }
}

TEST(ServedSite, WritesABasePathFromSlashToSlash) {
    EXPECT_EQ(BasePathOf("/docs/"), "/docs/");
    EXPECT_EQ(BasePathOf("/docs"), "/docs/");
    EXPECT_EQ(BasePathOf("docs"), "/docs/");
    // "." goes, ".." takes "b" with it, and the closing "/" is added.
    EXPECT_EQ(BasePathOf("/a/./b/../c"), "/a/c/");
    EXPECT_EQ(BasePathOf("/my%20docs"), "/my docs/");
    EXPECT_EQ(BasePathOf("/"), "/");
    EXPECT_EQ(BasePathOf(""), "/");
    EXPECT_EQ(BasePathOf("/docs?x"), std::nullopt);
    EXPECT_EQ(BasePathOf("/docs#x"), std::nullopt);
}

TEST(ServedSite, TheAddressesGiveABasePathOnlyWhenTheyAgree) {
    EXPECT_EQ(CommonAddressPath({}), std::nullopt);
    // Hosts may differ; only the paths have to be equal.
    EXPECT_EQ(CommonAddressPath({{"example.org", "/docs/"}, {"www.example.org", "/docs/"}}),
              "/docs/");
    EXPECT_EQ(CommonAddressPath({{"example.org", "/"}, {"user.example.net", "/project/"}}),
              std::nullopt);
}

TEST(ServedSite, APathIsBelowAFolderOrThatFolderItself) {
    EXPECT_EQ(PathBelow("/docs/a.html", "/docs/"), "a.html");
    EXPECT_EQ(PathBelow("/docs/", "/docs/"), "");
    // The folder without its last "/" still counts as the folder, so the rest is empty, not
    // absent.
    EXPECT_EQ(PathBelow("/docs", "/docs/"), "");
    EXPECT_EQ(PathBelow("/x/a.html", "/"), "x/a.html");
    // A shared prefix is not enough: "docsy" is another segment than "docs".
    EXPECT_EQ(PathBelow("/docsy/a.html", "/docs/"), std::nullopt);
    EXPECT_EQ(PathBelow("/doc", "/docs/"), std::nullopt);
    EXPECT_EQ(PathBelow("/", "/docs/"), std::nullopt);
}

}  // namespace
}  // namespace zarvelingtop
