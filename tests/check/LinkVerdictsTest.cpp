#include "target/LinkVerdicts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <vector>

#include "TempDir.h"

namespace zarvelingtop {
namespace {

struct Question {
    std::string folder;
    std::string value;
    bool missing;
};

// One verdicts object answers every question in turn, and again from what it has kept; the
// order matters, since a value that is its own target shares its entry with that target.
void ExpectVerdicts(const std::vector<Question>& questions) {
    LinkVerdicts verdicts;
    for (int round = 1; round <= 2; ++round) {
        for (const Question& q : questions) {
            EXPECT_EQ(verdicts.NamesMissingFile(q.folder, q.value), q.missing)
                << "round " << round << ", folder " << q.folder << ", value " << q.value;
        }
    }
}

TEST(LinkVerdicts, ValuesThatShareATargetKeepTheirOwnVerdicts) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
    dir.Write("a.htm", "");
    dir.Write("x.htm#b", "");  // a file whose name holds a "#"
    dir.Write("sub/c.htm", "");

    ExpectVerdicts({
        {top, "a.htm#top", false},
        {top, "a.htm", false},
        {top, "gone.htm?q=1", true},
        {top, "gone.htm", true},
        // "abc" names no file, but as a value it has no "." and is passed over.
        {top, "abc?x.y", true},
        {top, "abc", false},
        {top, "abd", false},
        {top, "abd?x.y", true},
        // The target "x.htm#b" is read from an escaped "#"; the value "x.htm#b" names "x.htm".
        {top, "x.htm%23b", false},
        {top, "x.htm#b", true},
        {top, "x.htm", true},
        // One value, two folders.
        {top, "c.htm", true},
        {sub, "c.htm", false},
        {sub, "../a.htm", false},
        {top, "../a.htm", true},
        // An absolute target is the same file from every folder.
        {top, top + "sub/c.htm", false},
        {sub, top + "sub/c.htm", false},
        {sub, top + "gone.htm#x", true},
        {top, top + "gone.htm", true},
    });
}

TEST(LinkVerdicts, AFileSpelledManyWaysIsOneFileWithOneAnswer) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
    dir.Write("sub/keep.txt", "");
    LinkVerdicts verdicts;

    EXPECT_TRUE(verdicts.NamesMissingFile(top, "late.htm#one"));
    // A file that appears during the run does not change an answer already given, by whatever
    // spelling it is asked for: the run reads one state of the site.
    dir.Write("late.htm", "");
    EXPECT_TRUE(verdicts.NamesMissingFile(sub, top + "late.htm"));
    EXPECT_TRUE(verdicts.NamesMissingFile(top, "late.htm#two"));
    EXPECT_TRUE(verdicts.NamesMissingFile(top, "./late.htm"));
    EXPECT_TRUE(verdicts.NamesMissingFile(sub, "../late.htm"));
    EXPECT_TRUE(verdicts.NamesMissingFile(sub, "../sub/../late.htm?x"));
    EXPECT_TRUE(verdicts.NamesMissingFile(top, top + "sub/../late.htm"));
}

// A browser takes "." and ".." away in the text of the address before anything is opened.
TEST(LinkVerdicts, ResolvesDotSegmentsInTheTextNotThroughTheFileSystem) {
    TempDir dir;
    const std::string site = dir.path() + "/site/";
    dir.Write("site/page.htm", "");
    dir.Write("elsewhere/only-there.htm", "");
    std::filesystem::create_directories(dir / "elsewhere/far");
    ASSERT_EQ(symlink((dir / "elsewhere/far").c_str(), (dir / "site/far").c_str()), 0);

    ExpectVerdicts({
        {site, "nosuchdir/../page.htm", false},
        {site, "page.htm/../page.htm", false},
        {site, "./x/./.././page.htm", false},
        {site, "%2E%2E/site/./page.htm", false},
        {site, "far/../only-there.htm", true},  // not the file beside far's target
        {site, "../../../../../../../../../.." + site + "page.htm", false},
        {site, "sub/..", true},  // a folder is not a file
    });
}

// A start directory given relative to the current directory resolves as its absolute path
// does, so ".." may climb out of it.
TEST(LinkVerdicts, RelativeFoldersResolveFromTheCurrentDirectory) {
    TempDir dir;
    dir.Write("top/site/page.htm", "");
    dir.Write("top/other.htm", "");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir / "top/site");
    LinkVerdicts verdicts;
    EXPECT_FALSE(verdicts.NamesMissingFile("./", "../other.htm"));
    EXPECT_FALSE(verdicts.NamesMissingFile("../site/", "x/../../other.htm"));
    EXPECT_TRUE(verdicts.NamesMissingFile("../site/", "../../other.htm"));
    std::filesystem::current_path(before);
}

}  // namespace
}  // namespace zarvelingtop
