#include "list/PagePattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

// Each pattern with the paths it matches and some it does not, as a .gitignore line reads.
TEST(PagePattern, MatchesAsAGitignoreLine) {
    const struct {
        std::string pattern;
        std::vector<std::string> matched;
        std::vector<std::string> unmatched;
    } cases[] = {
        // No "/": a name at any depth, of the page or of a folder above it.
        {"genindex.html",
         {"genindex.html", "a/b/genindex.html"},
         {"genindex.htm", "xgenindex.html"}},
        {"*.html", {"a.html", "x/y/.html"}, {"a.htm", "a.html.txt"}},
        {"_static", {"_static/x.html", "a/_static/b/c.html"}, {"_staticx/y.html", "a_static.html"}},
        {"?.html", {"a.html", "d/b.html"}, {"ab.html", ".html"}},
        {"[ab]*.html", {"a1.html", "x/b.html"}, {"c.html", "A.html"}},
        {"[!ab]*.html", {"c.html"}, {"a.html", "b1.html"}},
        {"[^a-c]?.html", {"dd.html", "zz.html"}, {"bb.html"}},
        {"[]x].html", {"].html", "x.html"}, {"y.html"}},
        {"[a-].html", {"a.html", "-.html"}, {"b.html"}},
        // A "/" in it: the path from the top.
        {"docs/*.html", {"docs/a.html"}, {"docs/b/c.html", "a/docs/a.html", "docsx/a.html"}},
        {"/index.html", {"index.html"}, {"a/index.html"}},
        {"docs/*/x.html", {"docs/a/x.html"}, {"docs/x.html", "docs/a/b/x.html"}},
        // "**": any number of folders.
        {"**/x.html", {"x.html", "a/x.html", "a/b/x.html"}, {"ax.html", "a/bx.html"}},
        {"docs/**", {"docs/a.html", "docs/a/b.html"}, {"docs.html", "other/docs/a.html"}},
        {"a/**/b.html", {"a/b.html", "a/x/b.html", "a/x/y/b.html"}, {"ab.html", "a/xb.html"}},
        {"a**b.html", {"ab.html", "axyb.html"}, {"a/b.html"}},
        // "/" at the end: folders only.
        {"api/", {"api/x.html", "docs/api/y/z.html"}, {"api", "api.html"}},
        {"docs/api/", {"docs/api/x.html"}, {"api/x.html", "docs/api"}},
        // "\" makes the next character plain; a "[" that nothing closes is plain.
        {"\\*.html", {"*.html"}, {"a.html"}},
        {"a\\[1].html", {"a[1].html"}, {"a1.html"}},
        {"[x.html", {"[x.html"}, {"x.html"}},
        // Bytes beyond ASCII are bytes.
        {"caf\xC3\xA9.html", {"caf\xC3\xA9.html"}, {"cafe.html"}},
        {"caf?.html", {"cafe.html"}, {"caf\xC3\xA9.html"}},
    };
    for (const auto& c : cases) {
        const PagePattern pattern(c.pattern);
        for (const std::string& path : c.matched) {
            EXPECT_TRUE(pattern.Matches(path)) << c.pattern << " should match " << path;
        }
        for (const std::string& path : c.unmatched) {
            EXPECT_FALSE(pattern.Matches(path)) << c.pattern << " should not match " << path;
        }
    }
}

// A pattern of many "*" or "**" is matched in a time of the pattern's length times the path's:
// trying each way the stars may share the path out would take a time that grows as a power of
// the path's length with each star.
TEST(PagePattern, ManyStarsTakeNoLongerThanThePathIsLong) {
    const std::string name = std::string(60, 'a') + ".html";
    std::string deep;
    for (int folder = 0; folder < 40; ++folder) {
        deep += "a/";
    }
    const struct {
        std::string pattern;
        std::string path;
        bool matched;
    } cases[] = {
        {"*a*a*a*a*a*a*a*a*a*a*b", name, false},
        {"*a*a*a*a*a*a*a*a*a*a*.html", name, true},
        {"*a*a*a*a*a*a*a*a*a*a*b", deep + name, false},
        {"**/**/**/**/**/**/**/**/b.html", deep + name, false},
        {"**/**/**/**/**/**/**/**/a*a*a*a*a*a*a*a*b.html", deep + name, false},
        {"**/**/**/**/**/**/**/**/*.html", deep + name, true},
        {"a/**/a/**/a/**/a/**/a/**/x", deep + name, false},
        {"a/**/a/**/a/**/a/**/a/**/a*.html", deep + name, true},
        {"*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/*/b",
         deep + name, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PagePattern(c.pattern).Matches(c.path), c.matched) << c.pattern;
    }
}

}  // namespace
}  // namespace zarvelingtop
