#include "PageReader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "IoError.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

constexpr std::size_t kBlock = PageReader::kBlockSize;

// Bytes that differ from block to block and within one, so a block handed out twice, skipped or
// out of order shows.
std::string NumberedBytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>((i * 7 + i / kBlock) % 251);
    }
    return bytes;
}

TEST(PageReader, HandsOutEveryByteInOrderWhateverTheSize) {
    // Around one block, around the blocks read before the second thread starts, and past the
    // number of blocks it may hold at once.
    constexpr std::size_t kAhead = PageReader::kBlocksBeforeReadingAhead;
    const std::size_t sizes[] = {0,
                                 1,
                                 kBlock - 1,
                                 kBlock,
                                 kBlock + 1,
                                 kAhead * kBlock - 1,
                                 kAhead * kBlock,
                                 kAhead * kBlock + 1,
                                 (kAhead + PageReader::kBlockCount) * kBlock,
                                 (kAhead + 3 * PageReader::kBlockCount) * kBlock + 7};
    TempDir dir;
    PageReader::Storage storage;
    for (const std::size_t size : sizes) {
        const std::string bytes = NumberedBytes(size);
        const std::string path = dir.Write("page.htm", bytes);
        PageReader page(path, storage);
        std::string got;
        for (PageReader::Block block = page.Next(); !block.bytes.empty(); block = page.Next()) {
            EXPECT_LE(block.bytes.size(), kBlock);
            got.append(block.bytes);
        }
        EXPECT_TRUE(got == bytes) << "size " << size << ": got " << got.size() << " bytes";
        EXPECT_TRUE(page.Next().bytes.empty()) << "size " << size;
    }
}

TEST(PageReader, CallerMayStopAtAnyBlock) {
    constexpr std::size_t kBlocks =
        PageReader::kBlocksBeforeReadingAhead + 2 * PageReader::kBlockCount;
    TempDir dir;
    const std::string bytes = NumberedBytes(kBlocks * kBlock);
    const std::string path = dir.Write("page.htm", bytes);
    PageReader::Storage storage;
    for (std::size_t wanted = 0; wanted <= kBlocks; ++wanted) {
        PageReader page(path, storage);
        for (std::size_t i = 0; i < wanted; ++i) {
            const std::string_view block = page.Next().bytes;
            ASSERT_TRUE(block == std::string_view(bytes).substr(i * kBlock, kBlock)) << i;
        }
        // Leaving now must neither hang nor leave the second thread behind.
    }
}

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

}  // namespace
}  // namespace zarvelingtop
