#include "input/PageReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "util/IoError.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zarvelingtop {
namespace {

constexpr std::size_t kBlock = PageReader::kBlockSize;

// Numbered lines of links, with CR LF ends and now and then a lone CR, cut to size: no two lines
// are alike, so a block handed out twice, skipped or out of order shows.
std::string NumberedLines(std::size_t size) {
    std::string bytes;
    for (std::size_t line = 0; bytes.size() < size; ++line) {
        const std::string number = std::to_string(line);
        bytes += "<p id=\"" + number + "\"><a href=\"page" + number + ".htm\">" + number +
                 (line % 97 == 0 ? "\r" : "") + "</a></p>\r\n";
    }
    bytes.resize(size);
    return bytes;
}

TEST(PageReader, HandsOutEveryByteInOrderWhateverTheSize) {
    const std::size_t sizes[] = {0, 1, kBlock - 1, kBlock, kBlock + 1, 5 * kBlock, 5 * kBlock + 7};
    TempDir dir;
    PageReader::Storage storage;
    for (const std::size_t size : sizes) {
        const std::string bytes = NumberedLines(size);
        const std::string path = dir.Write("page.htm", bytes);
        PageReader page(path, storage);
        std::string got;
        for (std::string_view block = page.Next(); !block.empty(); block = page.Next()) {
            EXPECT_LE(block.size(), kBlock);
            got.append(block);
        }
        EXPECT_TRUE(got == bytes) << "size " << size << ": got " << got.size() << " bytes";
        EXPECT_TRUE(page.Next().empty()) << "size " << size;
    }
}

// The folder of the last page stays open for the next page in it, and a folder that cannot be
// opened for that (one that may be searched but not read) leaves its pages opened by their path.
// A link and a FIFO in a kept folder are looked at as anywhere else.
TEST(PageReader, OpensPagesInTheFolderOfTheLastPageAsAnywhereElse) {
    TempDir dir;
    const std::string a = dir.Write("one/a.htm", "a");
    const std::string b = dir.Write("two/b.htm", "bb");
    const std::string c = dir.Write("one/c.htm", "ccc");
    const std::string hidden = dir.Write("hidden/d.htm", "dddd");
    PageReader::Storage storage;
    const auto read = [&](const std::string& path) {
        PageReader page(path, storage);
        std::string got;
        for (std::string_view block = page.Next(); !block.empty(); block = page.Next()) {
            got.append(block);
        }
        return got;
    };
    EXPECT_EQ(read(a), "a");
    EXPECT_EQ(read(c), "ccc");
    EXPECT_EQ(read(b), "bb");
    EXPECT_EQ(read(a), "a");
    EXPECT_THROW(read(dir / "one/gone.htm"), IoError);
#ifndef _WIN32
    ASSERT_EQ(symlink("c.htm", (dir / "one/link.htm").c_str()), 0);
    EXPECT_EQ(read(dir / "one/link.htm"), "ccc");
    ASSERT_EQ(mkfifo((dir / "one/fifo.htm").c_str(), 0600), 0);
    ASSERT_EQ(symlink("fifo.htm", (dir / "one/to-fifo.htm").c_str()), 0);
    for (const char* name : {"one/fifo.htm", "one/to-fifo.htm"}) {
        try {
            read(dir / name);
            FAIL() << "no error for " << name;
        } catch (const IoError& error) {
            EXPECT_EQ(error.reason(), kPageNotARegularFile) << name;
        }
    }
    ASSERT_EQ(chmod((dir / "hidden").c_str(), 0311), 0);
    EXPECT_EQ(read(hidden), "dddd");
    EXPECT_EQ(read(hidden), "dddd");
    chmod((dir / "hidden").c_str(), 0755);
#endif
}

// Only Linux has a file that opens and then cannot be read.
#ifndef _WIN32
TEST(PageReader, FailedReadNamesThePageAndTheReason) {
    // Reading a process's memory from address 0 opens, then fails: nothing is mapped there.
    const std::string path = "/proc/self/mem";
    if (!std::filesystem::exists(path)) {
        GTEST_SKIP() << "this system has no " << path;
    }
    PageReader::Storage storage;
    PageReader page(path, storage);
    try {
        page.Next();
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Het bestand kan niet worden gelezen: /proc/self/mem: Input/output error");
    }
}
#endif

}  // namespace
}  // namespace zarvelingtop
