#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "input/PageFile.h"
#include "util/AlignedBytes.h"
#include "util/Tuning.h"

namespace zarvelingtop {

// Opens a page and hands out its bytes block by block, in order, on the caller's thread. A page
// is never held whole: a scanner takes each block before the next is read into the same memory.
class PageReader {
  public:
    static constexpr std::size_t kBlockSize = tuning::kBlockSize;

    // Memory for one block, and the folder of the last page, kept by the caller from page to
    // page.
    class Storage {
      public:
        Storage() : bytes_(kBlockSize) {}
        char* Block() { return bytes_.get(); }
        PageFile::Folder& folder() { return folder_; }

      private:
        AlignedBytes bytes_;
        PageFile::Folder folder_;
    };

    // Opens the page. Throws IoError when it cannot be opened or is not a regular file: a FIFO or
    // device named like a page would block the run or never end.
    PageReader(std::string path, Storage& storage);
    PageReader(const PageReader&) = delete;
    PageReader& operator=(const PageReader&) = delete;

    // The next block, valid until the next call; empty at the end of the page. Throws IoError
    // when the page cannot be read, once the bytes read before the failure have been handed out.
    std::string_view Next();

    std::uint64_t sizeWhenOpened() const { return file_.sizeWhenOpened(); }

    // The page itself, for reading parts of it at offsets of their own (ReadAt), before Next has
    // been called.
    const PageFile& file() const { return file_; }

  private:
    std::string path_;
    PageFile file_;
    Storage& storage_;
    bool ended_ = false;    // the block at the page's end has been handed out
    int pendingError_ = 0;  // thrown at the call after the failed block's bytes were handed out
};

}  // namespace zarvelingtop
