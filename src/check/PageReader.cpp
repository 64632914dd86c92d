#include "PageReader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <utility>

#include "IoError.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotOpen[] = "Het bestand kan niet worden geopend";
constexpr char kCannotRead[] = "Het bestand kan niet worden gelezen";
constexpr char kNotARegularFile[] = "geen gewoon bestand";

// A path that does not resolve at all is left to the open, which says why.
void RequireRegularFile(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(path), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw IoError(kCannotRead, path, kNotARegularFile);
    }
}

}  // namespace

PageReader::Storage::Storage()
    : bytes_(std::make_unique_for_overwrite<char[]>(kBlockCount * kBlockSize)) {}

PageReader::PageReader(std::string path, Storage& storage)
    : path_(std::move(path)), storage_(storage) {
    RequireRegularFile(path_);
    file_.reset(std::fopen(path_.c_str(), "rb"));
    if (!file_) {
        throw IoError::FromErrno(kCannotOpen, path_, errno);
    }
    // The blocks are big enough; a second copy through stdio's buffer would only cost time.
    std::setvbuf(file_.get(), nullptr, _IONBF, 0);
}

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

std::string_view PageReader::Next() {
    if (pendingError_ != 0) {
        throw IoError::FromErrno(kCannotRead, path_, std::exchange(pendingError_, 0));
    }
    if (ended_) {
        return {};
    }
    const std::size_t block = taken_++;
    if (ahead_.joinable()) {
        std::unique_lock lock(mutex_);
        released_ = block;  // the caller is done with every block before this one
        changed_.notify_all();
        changed_.wait(lock, [&] { return filled_ > block; });
    } else {
        Read(block);
        filled_ = block + 1;
        released_ = block;
    }
    const Slot& slot = slots_[block % kBlockCount];
    ended_ = slot.size < kBlockSize;
    if (slot.error != 0 && slot.size == 0) {
        throw IoError::FromErrno(kCannotRead, path_, slot.error);
    }
    pendingError_ = slot.error;
    if (block + 1 == kBlocksBeforeReadingAhead && !ended_) {
        StartReadingAhead();
    }
    return {storage_.Block(block % kBlockCount), slot.size};
}

void PageReader::Read(std::size_t block) {
    Slot& slot = slots_[block % kBlockCount];
    slot.size = std::fread(storage_.Block(block % kBlockCount), 1, kBlockSize, file_.get());
    slot.error = 0;
    if (slot.size < kBlockSize && std::ferror(file_.get())) {
        slot.error = errno != 0 ? errno : EIO;
    }
}

void PageReader::StartReadingAhead() {
    try {
        ahead_ = std::thread(&PageReader::ReadAhead, this);
    } catch (const std::system_error&) {
        // No thread to be had: the caller's thread reads the rest, only more slowly.
    }
}

void PageReader::ReadAhead() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || filled_ < released_ + kBlockCount; });
        if (stop_) {
            return;
        }
        // The slot of this block is none that the caller holds or has yet to take.
        const std::size_t block = filled_;
        lock.unlock();
        Read(block);
        const bool last = slots_[block % kBlockCount].size < kBlockSize;
        lock.lock();
        filled_ = block + 1;
        changed_.notify_all();
        if (last) {
            return;
        }
    }
}

}  // namespace zarvelingtop
