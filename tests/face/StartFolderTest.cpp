/*
 * Checks the two path helpers around the Open dialog: one takes the folder from a chosen file's
 * path, the other decides which folder the dialog may start in.
 */
#include "StartFolder.h"

#include <gtest/gtest.h>

#include "TempDir.h"

// A root keeps its separator, as without it the path would no longer name the root: "/index.htm"
// gives "/".
TEST(FolderOfFile, DropsTheNameAndTheSeparatorButARootsOwn) {
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
#ifdef _WIN32
        {"C:\\Sites\\Voorbeeld\\index.htm", "C:\\Sites\\Voorbeeld"},
        {"C:\\index.htm", "C:\\"},
        {"c:/sites/index.htm", "c:/sites"},
        {"\\\\server\\share\\index.htm", "\\\\server\\share\\"},
        {"\\\\server\\share\\map\\index.htm", "\\\\server\\share\\map"},
#else
        {"/home/gebruiker/site/index.htm", "/home/gebruiker/site"},
        {"/index.htm", "/"},
        // A backslash is part of a name here.
        {"/map\\naam/a\\b.htm", "/map\\naam"},
#endif
    };
    for (const auto& fileCase : cases) {
        EXPECT_EQ(face::FolderOfFile(fileCase.file), fileCase.folder) << fileCase.file;
    }
}

TEST(OpenDialogFolder, IsTheStartDirectoryOnlyWhenItIsAFolder) {
    const TempDir temp;
    // This path exists but is a file, so existence alone is not enough below.
    const std::string page = temp.Write("index.htm", "");
    EXPECT_EQ(face::OpenDialogFolder(temp.path()), temp.path());
    EXPECT_EQ(face::OpenDialogFolder(""), "");
    EXPECT_EQ(face::OpenDialogFolder(temp / "weg"), "");
    EXPECT_EQ(face::OpenDialogFolder(page), "");
}
