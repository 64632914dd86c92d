#include "target/TargetPath.h"

#include <gtest/gtest.h>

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
#endif

}  // namespace
}  // namespace zarvelingtop
