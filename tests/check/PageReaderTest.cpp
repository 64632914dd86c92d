#include "read/PageReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "TempDir.h"
#include "read/PieceSurvey.h"
#include "util/IoError.h"

namespace zarvelingtop {
namespace {

constexpr std::size_t kBlock = PageReader::kBlockSize;

// Numbered lines of links, with CR LF ends and now and then a lone CR, cut to size: no two lines
// are alike, so a block handed out twice, skipped or out of order shows, and every block has
// quotes to survey.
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

// Each block comes with the survey of its own bytes, whichever thread made it.
void ExpectSurveyOf(std::string_view bytes, const PieceSurvey& survey) {
    PieceSurvey expected;
    SurveyPiece(bytes, expected,
                survey.markerQuotesListed ? SurveyScope::WithMarkerQuotes : SurveyScope::EndsOnly);
    EXPECT_EQ(survey.textEnd, expected.textEnd);
    EXPECT_EQ(survey.loneCr, expected.loneCr);
    EXPECT_EQ(survey.markerQuotes, expected.markerQuotes);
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
        const std::string bytes = NumberedLines(size);
        const std::string path = dir.Write("page.htm", bytes);
        PageReader page(path, storage);
        std::string got;
        for (PageReader::Block block = page.Next(); !block.bytes.empty(); block = page.Next()) {
            EXPECT_LE(block.bytes.size(), kBlock);
            ExpectSurveyOf(block.bytes, *block.survey);
            got.append(block.bytes);
        }
        EXPECT_TRUE(got == bytes) << "size " << size << ": got " << got.size() << " bytes";
        EXPECT_TRUE(page.Next().bytes.empty()) << "size " << size;
    }
}

TEST(PageReader, SurveysComeWithTheirOwnBlockWhicheverThreadMadeThem) {
    // The caller now and then pauses, so that the second thread fills its blocks ahead and
    // surveys them, and then hurries, so that it reaches blocks the second thread has not
    // surveyed: slots whose last survey was the second thread's then hold blocks it never saw.
    constexpr std::size_t kBlocks = PageReader::kBlocksBeforeReadingAhead + 40;
    TempDir dir;
    const std::string bytes = NumberedLines(kBlocks * kBlock);
    PageReader::Storage storage;
    PageReader page(dir.Write("page.htm", bytes), storage);
    std::vector<PieceSurvey> surveys;
    std::size_t at = 0;
    for (PageReader::Block block = page.Next(); !block.bytes.empty(); block = page.Next()) {
        ASSERT_TRUE(block.bytes == std::string_view(bytes).substr(at, kBlock)) << surveys.size();
        surveys.push_back(*block.survey);
        at += block.bytes.size();
        if (surveys.size() % 8 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    ASSERT_EQ(surveys.size(), kBlocks);
    std::size_t listed = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        ExpectSurveyOf(std::string_view(bytes).substr(i * kBlock, kBlock), surveys[i]);
        listed += surveys[i].markerQuotesListed ? 1 : 0;
    }
    // Not a requirement (a busy machine may leave all surveys to the caller), but without any
    // the second thread's part was not tried.
    if (listed == 0) {
        std::cerr << "note: the second thread surveyed no block this time\n";
    }
}

TEST(PageReader, CallerMayStopAtAnyBlock) {
    constexpr std::size_t kBlocks =
        PageReader::kBlocksBeforeReadingAhead + 2 * PageReader::kBlockCount;
    TempDir dir;
    const std::string bytes = NumberedLines(kBlocks * kBlock);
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
