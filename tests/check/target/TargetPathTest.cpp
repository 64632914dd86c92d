#include "target/TargetPath.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

TEST(TargetPath, RemovesDotSegmentsAsABrowserDoes) {
    struct Case {
        std::string path;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"/site/a.htm", "/site/a.htm"},
        {"/site/nosuchdir/../page.htm", "/site/page.htm"},
        {"/site/page.htm/../page.htm", "/site/page.htm"},
        {"/site/./x/./.././page.htm", "/site/page.htm"},
        {"/site/far/../only-there.htm", "/site/only-there.htm"},
        {"/a/b/../../../../x.htm", "/x.htm"},  // above the root stays at the root
        {"/..", "/"},
        {"/.", "/"},
        {"/site/sub/..", "/site/"},  // a last "." or ".." names a folder
        {"/site/sub/.", "/site/sub/"},
        {"/site/sub/", "/site/sub/"},
        {"/site//x/../a.htm", "/site//a.htm"},  // an empty segment is a segment
        {"/site/x//../a.htm", "/site/x/a.htm"},
        {"/site/..a/a..htm/.../b", "/site/..a/a..htm/.../b"},  // only whole segments count
        // A relative path keeps the ".." that has nothing before it to take away.
        {"site/../a.htm", "a.htm"},
        {"../a.htm", "../a.htm"},
        {"../../x/../a.htm", "../../a.htm"},
        {"./a.htm", "a.htm"},
        {"x/../..", "../"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoveDotSegments(c.path), c.expected) << "path: " << c.path;
    }
}

TEST(TargetPath, JoinsEachKindOfTargetToWhereItStarts) {
    using Kind = LinkTarget::Kind;
    struct Case {
        Kind kind;
        std::string path;
        std::string base;
        std::string expected;
    };
    const Case cases[] = {
        {Kind::Relative, "../d03/p.htm", "/site/d01/", "/site/d03/p.htm"},
        {Kind::Relative, "p.htm", "/site/d03/", "/site/d03/p.htm"},
        {Kind::Relative, "./../d03/p.htm", "/site/d03/", "/site/d03/p.htm"},
        {Kind::Relative, "../../../../etc/x.htm", "/site/", "/etc/x.htm"},
        {Kind::Relative, "../", "/site/sub/", "/site/"},
        {Kind::Relative, "/x.htm", "/site/", "/site//x.htm"},  // an escaped "/"
        {Kind::Absolute, "/site/d03/x/../p.htm", "/site/d01/", "/site/d03/p.htm"},
        {Kind::Absolute, "/../etc/x.htm", "/site/", "/etc/x.htm"},
        // The site root here is /srv/www/: ".." stops there.
        {Kind::SiteRoot, "/license.html", "/srv/www/d01/", "/srv/www/license.html"},
        {Kind::SiteRoot, "/../../x/../a.htm", "/srv/www/d01/", "/srv/www/a.htm"},
        {Kind::SiteRoot, "/", "/srv/www/d01/", "/srv/www/"},
        {Kind::SiteRoot, "/sub/..", "/srv/www/d01/", "/srv/www/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveTargetPath({c.kind, c.path}, c.base, "/srv/www/"), c.expected)
            << "target: " << c.path << ", base " << c.base;
    }
    // With the file system's root as the site's.
    EXPECT_EQ(ResolveTargetPath({Kind::SiteRoot, "/x/../a.htm"}, "/site/", "/"), "/a.htm");
}

// As a server resolves them: a relative target in a page below the site root climbs no higher
// than the host's root, which is the site root unless the site is served under a base path; a
// target outside the base path is another site on the same host.
TEST(TargetPath, ResolvesAsAServerOfTheSiteRootAtItsBasePath) {
    using Kind = LinkTarget::Kind;
    const std::string root = "/srv/www/";
    const std::string docs = "/docs/";
    struct Case {
        Kind kind;
        std::string path;
        std::string base;
        std::string basePath;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {Kind::Relative, "a.htm", "/srv/www/sub/", "/", "/srv/www/sub/a.htm"},
        {Kind::Relative, "../a.htm", "/srv/www/sub/", "/", "/srv/www/a.htm"},
        {Kind::Relative, "../../../a.htm", "/srv/www/sub/", "/", "/srv/www/a.htm"},
        {Kind::Relative, "../../x/../a.htm", "/srv/www/", "/", "/srv/www/a.htm"},
        {Kind::Relative, "..", "/srv/www/", "/", "/srv/www/"},
        {Kind::Relative, "/x.htm", "/srv/www/", "/", "/srv/www//x.htm"},  // an escaped "/"
        // A page outside the site root resolves as the file system does.
        {Kind::Relative, "../../a.htm", "/srv/other/sub/", "/", "/srv/a.htm"},
        {Kind::Relative, "../a.htm", "/srv/", "/", "/a.htm"},
        {Kind::SiteRoot, "/a.htm", "/srv/www/sub/", "/", "/srv/www/a.htm"},
        {Kind::SiteRoot, "/../../a.htm", "/srv/www/sub/", "/", "/srv/www/a.htm"},
        {Kind::Absolute, "/srv/a.htm", "/srv/www/", "/", "/srv/a.htm"},
        // Under a base path, root paths begin with it, and ".." may leave it.
        {Kind::SiteRoot, "/docs/a.htm", "/srv/www/sub/", docs, "/srv/www/a.htm"},
        {Kind::SiteRoot, "/docs/", "/srv/www/sub/", docs, "/srv/www/"},
        {Kind::SiteRoot, "/docs", "/srv/www/sub/", docs, "/srv/www/"},
        {Kind::SiteRoot, "/docs/x/../../docs/a.htm", "/srv/www/", docs, "/srv/www/a.htm"},
        {Kind::SiteRoot, "/blog/a.htm", "/srv/www/", docs, std::nullopt},
        {Kind::SiteRoot, "/docsy/a.htm", "/srv/www/", docs, std::nullopt},
        {Kind::SiteRoot, "/", "/srv/www/", docs, std::nullopt},
        {Kind::SiteRoot, "/docs/../a.htm", "/srv/www/", docs, std::nullopt},
        {Kind::Relative, "../a.htm", "/srv/www/sub/", docs, "/srv/www/a.htm"},
        {Kind::Relative, "../a.htm", "/srv/www/", docs, std::nullopt},
        {Kind::Relative, "../docs/a.htm", "/srv/www/", docs, "/srv/www/a.htm"},
        {Kind::Relative, "../../docs/sub/a.htm", "/srv/www/sub/", docs, "/srv/www/sub/a.htm"},
        {Kind::Relative, "../a.htm", "/srv/other/", docs, "/srv/a.htm"},
        {Kind::Absolute, "/srv/a.htm", "/srv/www/", docs, "/srv/a.htm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveServedPath({c.kind, c.path}, c.base, root, c.basePath), c.expected)
            << "target " << c.path << ", base " << c.base << ", base path " << c.basePath;
    }
}

TEST(TargetPath, WritesTheRelativeLinkFromAFolderToAPath) {
    EXPECT_EQ(RelativePath("/site/", "/site/img/x.png"), "img/x.png");
    EXPECT_EQ(RelativePath("/site/sub/", "/site/img/x.png"), "../img/x.png");
    EXPECT_EQ(RelativePath("/site/a/b/", "/site/a/x.png"), "../x.png");
    EXPECT_EQ(RelativePath("/site/img2/", "/site/img/x.png"), "../img/x.png");
    EXPECT_EQ(RelativePath("/site/", "/site/sub/"), "sub/");
    EXPECT_EQ(RelativePath("/a/", "/b/x.png"), "../b/x.png");
    EXPECT_EQ(RelativePath("/", "/x.png"), "x.png");
    EXPECT_EQ(RelativePath("site/", "/x.png"), "/x.png");  // no root to share
#ifdef _WIN32
    EXPECT_EQ(RelativePath("C:/site/sub/", "C:/site/x.png"), "../x.png");
    EXPECT_EQ(RelativePath("C:/site/", "D:/site/x.png"), "D:/site/x.png");
#endif
}

#ifdef _WIN32
// ".." climbs no higher than a drive's root or a share; "/" alone is the root of the base's drive
// or share, and a drive, also after a "/" ("/D:/", as file URLs write it), is that drive.
TEST(TargetPath, WindowsRootsAreDrivesAndShares) {
    using Kind = LinkTarget::Kind;
    const struct {
        Kind kind;
        std::string path;
        std::string base;
        std::string expected;
    } cases[] = {
        {Kind::Relative, "../../../x.htm", "C:/site/", "C:/x.htm"},
        {Kind::Absolute, "/x.htm", "C:/site/", "C:/x.htm"},
        {Kind::Absolute, "/../x.htm", "C:/site/", "C:/x.htm"},
        {Kind::Relative, "D:/a/../../x.htm", "c:/site/", "D:/x.htm"},
        {Kind::Absolute, "/D:/a/../x.htm", "C:/site/", "D:/x.htm"},
        {Kind::Absolute, "/D:", "C:/site/", "D:"},
        {Kind::Relative, "D:", "C:/site/", "D:"},
        {Kind::Relative, "C:x.htm", "C:/site/", "C:/site/C:x.htm"},  // no root: a plain name
        {Kind::Absolute, "/C:x.htm", "C:/site/", "C:/C:x.htm"},
        {Kind::Relative, "/x.htm", "C:/site/", "C:/site//x.htm"},  // an escaped "/"
        {Kind::Relative, "..", "C:/", "C:/"},
        {Kind::Relative, "../../../x.htm", "//server/share/site/", "//server/share/x.htm"},
        {Kind::Absolute, "/x.htm", "//server/share/site/", "//server/share/x.htm"},
        {Kind::Absolute, "/D:/x.htm", "//server/share/site/", "D:/x.htm"},
        {Kind::Relative, "..", "//server/share/", "//server/share/"},
        // The site root here is C:/www/.
        {Kind::SiteRoot, "/../x.htm", "C:/www/sub/", "C:/www/x.htm"},
        {Kind::SiteRoot, "/D:/x.htm", "C:/www/sub/", "D:/x.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveTargetPath({c.kind, c.path}, c.base, "C:/www/"), c.expected)
            << "target " << c.path << ", base " << c.base;
    }
}

// A server's site root on a drive or a share: ".." stops there, a drive of its own stays one.
TEST(TargetPath, WindowsServedPathsStayOnTheSiteRootsDriveOrShare) {
    using Kind = LinkTarget::Kind;
    const struct {
        Kind kind;
        std::string path;
        std::string base;
        std::string root;
        std::optional<std::string> expected;
    } cases[] = {
        {Kind::Relative, "../../x.htm", "C:/www/sub/", "C:/www/", "C:/www/x.htm"},
        {Kind::Relative, "../../x.htm", "//server/share/www/", "//server/share/www/",
         "//server/share/www/x.htm"},
        {Kind::Relative, "D:/a/../../x.htm", "C:/www/sub/", "C:/www/", "D:/x.htm"},
        {Kind::Relative, "../x.htm", "C:/other/", "C:/www/", "C:/x.htm"},
        {Kind::SiteRoot, "/../x.htm", "C:/www/sub/", "C:/www/", "C:/www/x.htm"},
        {Kind::SiteRoot, "/D:/x.htm", "C:/www/sub/", "C:/www/", "D:/x.htm"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveServedPath({c.kind, c.path}, c.base, c.root, "/"), c.expected)
            << "target " << c.path << ", base " << c.base;
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
