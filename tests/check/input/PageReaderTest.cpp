#include "input/PageReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "TempDir.h"
#include "util/IoError.h"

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
