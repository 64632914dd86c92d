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

TEST(TargetPath, JoinsRelativeTargetsToThePageFolder) {
    EXPECT_EQ(ResolveTargetPath("/site/d01/", "../d03/p.htm"), "/site/d03/p.htm");
    EXPECT_EQ(ResolveTargetPath("/site/d03/", "p.htm"), "/site/d03/p.htm");
    EXPECT_EQ(ResolveTargetPath("/site/d03/", "./../d03/p.htm"), "/site/d03/p.htm");
    EXPECT_EQ(ResolveTargetPath("/site/d01/", "/site/d03/x/../p.htm"), "/site/d03/p.htm");
    EXPECT_EQ(ResolveTargetPath("/site/", "../../../../etc/x.htm"), "/etc/x.htm");
}

}  // namespace
}  // namespace zarvelingtop
