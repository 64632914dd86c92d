#include "read/PageReader.h"

#include <exception>
#include <new>
#include <utility>

#include "util/IoError.h"

namespace zarvelingtop {

PageReader::PageReader(std::string path, Storage& storage, Surveys surveys)
    : path_(std::move(path)), file_(path_), storage_(storage), surveys_(surveys) {}

PageReader::~PageReader() {
    if (!ahead_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    ahead_.join();
}

PageReader::Block PageReader::Next() {
    if (pendingError_ != 0) {
        throw IoError::FromErrno(kCannotReadPage, path_, std::exchange(pendingError_, 0));
    }
    if (ended_) {
        return {};
    }
    const std::size_t block = taken_;
    Slot& slot = slots_[block % kBlockCount];
    bool surveyed = false;
    if (ahead_.joinable()) {
        std::unique_lock lock(mutex_);
        taken_ = block + 1;
        released_ = block;  // the caller is done with every block before this one
        changed_.notify_all();
        changed_.wait(lock, [&] { return filled_ > block && !slot.surveying; });
        surveyed = slot.surveyOf == block;
    } else {
        taken_ = block + 1;
        Read(block);
        filled_ = block + 1;
        released_ = block;
    }
    ended_ = slot.size < kBlockSize;
    if (slot.error != 0 && slot.size == 0) {
        throw IoError::FromErrno(kCannotReadPage, path_, slot.error);
    }
    pendingError_ = slot.error;
    const std::string_view bytes(storage_.Block(block % kBlockCount), slot.size);
    if (surveys_ == Surveys::None) {
        return {bytes, nullptr};
    }
    if (!surveyed) {
        // Here the scanner finds the quotes as it goes, passing over lines already done.
        SurveyPiece(bytes, slot.survey, SurveyScope::EndsOnly);
    }
    if (block + 1 == kBlocksBeforeReadingAhead && !ended_) {
        StartReadingAhead();
    }
    return {bytes, &slot.survey};
}

void PageReader::Read(std::size_t block) {
    Slot& slot = slots_[block % kBlockCount];
    slot.size = file_.Read(storage_.Block(block % kBlockCount), kBlockSize, slot.error);
}

void PageReader::StartReadingAhead() {
    try {
        ahead_ = std::thread(&PageReader::ReadAhead, this);
    } catch (const std::exception&) {
        // No thread to be had (no resources or no memory for one): the caller's thread reads the
        // rest, only more slowly.
    }
}

// Reading comes first. When there is no room to read ahead, the thread surveys a block the caller
// has not taken yet, while it is still in this thread's cache; the caller surveys the blocks it
// gets to first. So the two threads share the work as the page asks.
void PageReader::ReadAhead() {
    std::unique_lock lock(mutex_);
    bool readAll = false;
    bool surveyAhead = surveys_ == Surveys::ForLinkScanner;
    for (;;) {
        if (stop_) {
            return;
        }
        if (!readAll && filled_ < released_ + kBlockCount) {
            // The slot of this block is none that the caller holds or has yet to take.
            const std::size_t block = filled_;
            lock.unlock();
            Read(block);
            readAll = slots_[block % kBlockCount].size < kBlockSize;
            lock.lock();
            filled_ = block + 1;
            changed_.notify_all();
            continue;
        }
        // The newest block first: it is the warmest in this thread's cache, and the one the
        // caller comes to last.
        std::size_t block = filled_;
        while (block > taken_ && slots_[(block - 1) % kBlockCount].surveyOf == block - 1) {
            --block;
        }
        if (surveyAhead && block > taken_) {
            Slot& slot = slots_[--block % kBlockCount];
            slot.surveying = true;
            lock.unlock();
            // Nothing may leave this thread as an exception: it would end the process.
            try {
                SurveyPiece({storage_.Block(block % kBlockCount), slot.size}, slot.survey,
                            SurveyScope::WithMarkerQuotes);
            } catch (const std::bad_alloc&) {
                // No memory for the list of quotes: the caller surveys the blocks itself.
                surveyAhead = false;
            }
            lock.lock();
            slot.surveying = false;
            if (surveyAhead) {
                slot.surveyOf = block;
            }
            changed_.notify_all();
            continue;
        }
        if (readAll) {
            return;
        }
        changed_.wait(lock);
    }
}

}  // namespace zarvelingtop
