#include "util/Paths.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

struct Join {
    std::string directory;
    std::string path;    // JoinPath(directory, "x.htm")
    std::string folder;  // FolderPrefixOf(path)
};

// The start directory stays as the user typed it: a separator is added only where none ends it.
void ExpectJoins(const std::vector<Join>& joins) {
    for (const Join& join : joins) {
        const std::string path = JoinPath(join.directory, "x.htm");
        EXPECT_EQ(path, join.path) << "directory \"" << join.directory << "\"";
        EXPECT_EQ(FolderPrefixOf(path), join.folder) << path;
        EXPECT_EQ(FileNameOf(path), "x.htm") << path;
    }
}

#ifdef _WIN32
TEST(Paths, JoinWithBackslashesKeepingTheStartDirectoryAsTyped) {
    ExpectJoins({
        {"C:\\site", "C:\\site\\x.htm", "C:\\site\\"},
        {"C:\\site\\", "C:\\site\\x.htm", "C:\\site\\"},
        {"C:/site", "C:/site\\x.htm", "C:/site\\"},
        {"C:/site/", "C:/site/x.htm", "C:/site/"},
        {"C:\\", "C:\\x.htm", "C:\\"},
        // The drive alone is its current folder, which a separator would make its root.
        {"C:", "C:x.htm", "C:"},
        {"c:sub", "c:sub\\x.htm", "c:sub\\"},
        {"\\\\server\\share\\site", "\\\\server\\share\\site\\x.htm", "\\\\server\\share\\site\\"},
        {"site", "site\\x.htm", "site\\"},
        {" site ", " site \\x.htm", " site \\"},
        {"\\", "\\x.htm", "\\"},
    });
}
#else
TEST(Paths, JoinWithSlashesKeepingTheStartDirectoryAsTyped) {
    ExpectJoins({
        {"/site", "/site/x.htm", "/site/"},
        {"/site/", "/site/x.htm", "/site/"},
        {"/", "/x.htm", "/"},
        {"site", "site/x.htm", "site/"},
        {" site ", " site /x.htm", " site /"},
        // Names that are special on Windows are plain names here.
        {"C:", "C:/x.htm", "C:/"},
        {"a\\b", "a\\b/x.htm", "a\\b/"},
    });
}
#endif

}  // namespace
}  // namespace zarvelingtop
