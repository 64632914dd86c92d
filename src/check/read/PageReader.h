#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "read/PageFile.h"
#include "read/PieceSurvey.h"
#include "util/AlignedBytes.h"

namespace zarvelingtop {

// Opens a page and hands out its bytes block by block, in order, each with its survey for the link
// scanner (SurveyPiece). On a big page the copy from the system costs about as much as the scan,
// so a page that fills its first kBlocksBeforeReadingAhead blocks is read on ahead of the caller
// by a second thread, which also surveys blocks whenever it has no room to read: the copy overlaps
// with the scan, and the two threads share the surveys as the page asks. Smaller pages, nearly
// all, are read on the caller's thread alone and cost no thread.
class PageReader {
  public:
    static constexpr std::size_t kBlockSize = 256 * 1024;
    // Blocks in flight: the caller's, and three that the second thread may read and survey ahead.
    static constexpr std::size_t kBlockCount = 4;
    // 4 MiB: on pages of up to a few MiB a second thread was measured to gain nothing.
    static constexpr std::size_t kBlocksBeforeReadingAhead = 16;

    // Memory for kBlockCount blocks, kept by the caller from page to page. A small page touches
    // only the first block of it.
    class Storage {
      public:
        Storage() : bytes_(kBlockCount * kBlockSize) {}
        char* Block(std::size_t index) { return bytes_.get() + index * kBlockSize; }

      private:
        AlignedBytes bytes_;
    };

    // Opens the page. Throws IoError when it cannot be opened or is not a regular file: a FIFO or
    // device named like a page would block the run or never end. Without surveys the blocks come
    // without them (for the HTML scanner, which needs none).
    enum class Surveys : bool { None, ForLinkScanner };
    PageReader(std::string path, Storage& storage, Surveys surveys = Surveys::ForLinkScanner);
    // Stops the second thread; the caller may stop before the end of the page.
    ~PageReader();
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // A block of the page with its survey for the link scanner, both valid until the next call.
    struct Block {
        std::string_view bytes;               // empty at the end of the page
        const PieceSurvey* survey = nullptr;  // nullptr when the reader makes no surveys
    };

    // The next block. Throws IoError when the page cannot be read, once the bytes read before the
    // failure have been handed out.
    Block Next();

    std::uint64_t sizeWhenOpened() const { return file_.sizeWhenOpened(); }

    // The page itself, for reading parts of it at offsets of their own (ReadAt), before Next has
    // been called.
    const PageFile& file() const { return file_; }

  private:
    static constexpr std::size_t kNoBlock = static_cast<std::size_t>(-1);

    struct Slot {
        std::size_t size = 0;
        int error = 0;  // the errno of a read that failed after size bytes
        PieceSurvey survey;
        std::size_t surveyOf = kNoBlock;  // the block the second thread surveyed here
        bool surveying = false;           // the second thread is surveying it now
    };

    void Read(std::size_t block);
    void StartReadingAhead();
    void ReadAhead();

    std::string path_;
    PageFile file_;
    Storage& storage_;
    const Surveys surveys_;
    std::array<Slot, kBlockCount> slots_;
    bool ended_ = false;    // the block at the page's end has been handed out
    int pendingError_ = 0;  // thrown at the call after the failed block's bytes were handed out

    // Blocks count from the start of the page; block n lives in slot n % kBlockCount. Once the
    // second thread runs, these are shared with it.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t taken_ = 0;     // blocks handed out
    std::size_t filled_ = 0;    // blocks read
    std::size_t released_ = 0;  // blocks the caller is done with
    bool stop_ = false;
    std::thread ahead_;
};

}  // namespace zarvelingtop
