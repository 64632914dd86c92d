#include "target/LinkVerdicts.h"

#include <gtest/gtest.h>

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

TEST(LinkVerdicts, AsksAboutEachPathOnceFromAnyValueOrFolder) {
    TempDir dir;
    const std::string top = dir.path() + "/";
    const std::string sub = top + "sub/";
    dir.Write("sub/keep.txt", "");
    LinkVerdicts verdicts;

    EXPECT_TRUE(verdicts.NamesMissingFile(top, "late.htm#one"));
    EXPECT_TRUE(verdicts.NamesMissingFile(sub, top + "late.htm"));
    // A file that appears during the run does not change an answer already given: the run reads
    // one state of the site, and each path costs one question.
    dir.Write("late.htm", "");
    EXPECT_TRUE(verdicts.NamesMissingFile(top, "late.htm#two"));
    EXPECT_TRUE(verdicts.NamesMissingFile(top, "late.htm"));
    EXPECT_TRUE(verdicts.NamesMissingFile(top, top + "late.htm?x"));
    // The same file by another path is another question.
    EXPECT_FALSE(verdicts.NamesMissingFile(sub, "../late.htm"));
}

}  // namespace
}  // namespace zarvelingtop
