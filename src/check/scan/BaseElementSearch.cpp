#include "scan/BaseElementSearch.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "util/AlignedBytes.h"

namespace zarvelingtop {

namespace {

constexpr std::string_view kBaseTagOpen = "<base";

// Whether "<base" in any case starts at p.
bool BaseTagOpensAt(const unsigned char* p) {
    return p[0] == '<' && (p[1] | 0x20) == 'b' && (p[2] | 0x20) == 'a' && (p[3] | 0x20) == 's' &&
           (p[4] | 0x20) == 'e';
}

// Whether bytes hold "<base" in any case. "<b" is looked for 64 positions at a time, without a
// branch inside, a loop the compiler turns into vector instructions (a tag opens every few dozen
// bytes in most pages, too often for a search from one "<" to the next); only a block that holds
// one is looked at more closely.
bool HoldsBaseTagOpen(std::string_view bytes) {
    constexpr std::size_t kBlock = 64;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < kBaseTagOpen.size()) {
        return false;
    }
    const std::size_t starts = bytes.size() - kBaseTagOpen.size() + 1;
    std::size_t i = 0;
    for (; i + kBlock <= starts; i += kBlock) {
        unsigned char any = 0;
        for (std::size_t k = i; k < i + kBlock; ++k) {
            any |= static_cast<unsigned char>((p[k] == '<') & ((p[k + 1] | 0x20) == 'b'));
        }
        if (any != 0) {
            for (std::size_t k = i; k < i + kBlock; ++k) {
                if (BaseTagOpensAt(p + k)) {
                    return true;
                }
            }
        }
    }
    for (; i < starts; ++i) {
        if (BaseTagOpensAt(p + i)) {
            return true;
        }
    }
    return false;
}

}  // namespace

BaseElementSearch::BaseElementSearch(const PageFile& file, WorkPool& pool,
                                     const PagePartLayout& layout)
    : file_(file), layout_(layout), parts_(PartCount(file.sizeWhenOpened(), layout)) {
    if (layout.readSize < kBaseTagOpen.size()) {
        return;  // no read could hold it whole: the answer is true
    }
    const std::size_t jobs = JobsFor(layout, LinkReading::Html, parts_, &pool);
    std::unique_lock lock(mutex_);
    jobs_ = jobs;
    // Not under the lock: adding may wait for room in the pool's queue, which the workers make.
    lock.unlock();
    // Fewer may search, or none, and the answer is true.
    const std::size_t started = pool.Add(jobs, [this] { Search(); });
    lock.lock();
    jobs_ -= jobs - started;
}

BaseElementSearch::~BaseElementSearch() {
    found_ = true;  // the others stop at their next part
    Wait();
}

void BaseElementSearch::Wait() {
    std::unique_lock lock(mutex_);
    ended_.wait(lock, [&] { return jobs_ == 0; });
}

bool BaseElementSearch::MayHoldBase() {
    Wait();
    return found_ || searched_ < parts_;
}

// Each part is searched with the bytes up to the last that may start "<base" in it; the last part
// on to the end, also of a page that grew. A job without a buffer leaves the parts to the others.
void BaseElementSearch::Search() {
    try {
        AlignedBytes buffer(layout_.readSize);
        SearchParts(buffer.get());
    } catch (...) {
    }
    const std::lock_guard lock(mutex_);
    --jobs_;
    ended_.notify_all();  // under the lock: the caller may be waiting to end
}

void BaseElementSearch::SearchParts(char* buffer) {
    constexpr std::size_t kOverlap = kBaseTagOpen.size() - 1;
    for (std::size_t part = next_++; part < parts_ && !found_; part = next_++) {
        const std::uint64_t end = part + 1 == parts_
                                      ? std::numeric_limits<std::uint64_t>::max()
                                      : (part + 1) * std::uint64_t{layout_.partSize} + kOverlap;
        for (std::uint64_t readAt = part * std::uint64_t{layout_.partSize};;) {
            int error = 0;
            const auto want =
                static_cast<std::size_t>(std::min<std::uint64_t>(layout_.readSize, end - readAt));
            const std::size_t got = file_.ReadAt(readAt, buffer, want, error);
            if (error != 0 || HoldsBaseTagOpen({buffer, got})) {
                found_ = true;
                return;
            }
            if (got < want || got <= kOverlap || readAt + got >= end) {
                break;
            }
            // The next read takes up again the bytes a "<base" across the two may start in.
            readAt += got - kOverlap;
        }
        ++searched_;
    }
}

}  // namespace zarvelingtop
