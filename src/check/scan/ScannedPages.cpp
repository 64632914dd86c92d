#include "scan/ScannedPages.h"

#include <algorithm>
#include <new>
#include <utility>

namespace zarvelingtop {

namespace {
constexpr std::size_t kNoPage = static_cast<std::size_t>(-1);
}  // namespace

ScannedPages::ScannedPages(const std::vector<std::string>& pages, LinkReading reading,
                           bool anchorsWanted, WorkPool* pool)
    : pages_(pages),
      reading_(reading),
      anchorsWanted_(anchorsWanted),
      pool_(pool),
      mostJobs_(pool == nullptr || pages.size() < 2
                    ? 0
                    : std::min({pool->threads(), tuning::kMostPageJobs, pages.size() - 1})) {
    std::unique_lock lock(mutex_);
    StartJobs(lock);
}

ScannedPages::~ScannedPages() {
    std::unique_lock lock(mutex_);
    stop_ = true;
    scanned_.wait(lock, [&] { return jobs_ == 0; });
}

AnchorSet ScannedPages::HandOutNext(const FoundLinkSink& sink) {
    std::unique_lock lock(mutex_);
    const std::size_t page = handedOut_++;
    Slot& slot = slots_[page % kSlotCount];
    AnchorSet anchors;
    AnchorSet* const wanted = anchorsWanted_ ? &anchors : nullptr;
    for (;;) {
        if (page >= claimed_) {
            // Nobody has it: scanned here, its links go straight on.
            claimed_ = page + 1;
            StartJobs(lock);  // the pages ahead may take another slot now
            lock.unlock();
            HandOutPage(pages_[page], reading_, callerStorage_, sink, tuning::kLinksKeptForBase,
                        wanted, pool_);
            return anchors;
        }
        if (slot.state == Slot::State::Scanned) {
            break;
        }
        // The page is being scanned ahead: scan one further on meanwhile.
        const std::size_t further = ClaimNext();
        if (further == kNoPage) {
            scanned_.wait(lock);
            continue;
        }
        Slot& other = slots_[further % kSlotCount];
        lock.unlock();
        ScanInto(further, other, callerStorage_);
        lock.lock();
        Scanned(other);
    }
    lock.unlock();
    slot.links.HandOut(sink);
    anchors = std::move(slot.anchors);
    const bool whole = slot.whole;
    const std::exception_ptr failure = std::exchange(slot.failure, nullptr);
    lock.lock();
    slot.state = Slot::State::Free;
    keptBytes_ -= slot.keptBytes;
    StartJobs(lock);
    lock.unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!whole) {
        // A page to scan in parts: scanned here as it streams in, and handed on whole.
        anchors = AnchorSet();
        HandOutPage(pages_[page], reading_, callerStorage_, sink, tuning::kLinksKeptForBase, wanted,
                    pool_);
    }
    return anchors;
}

std::size_t ScannedPages::ClaimNext() {
    if (RoomAhead(1) == 0) {
        return kNoPage;
    }
    slots_[claimed_ % kSlotCount].state = Slot::State::Scanning;
    return claimed_++;
}

void ScannedPages::ScanInto(std::size_t page, Slot& slot, PageReader::Storage& storage) {
    slot.links.Clear();
    slot.anchors = AnchorSet();
    slot.failure = nullptr;
    // A failure reaches the caller when it comes to this page.
    try {
        slot.whole = ScanPage(
            pages_[page], reading_, storage, [&](const FoundLink& link) { slot.links.Add(link); },
            tuning::kScanInPartsFrom, anchorsWanted_ ? &slot.anchors : nullptr);
        if (!slot.whole) {
            slot.links.Clear();
            slot.anchors = AnchorSet();
        }
    } catch (...) {
        slot.whole = true;
        slot.failure = std::current_exception();
    }
}

void ScannedPages::ScanAhead() {
    // Blocks of its own: the caller's are in use whenever it scans. Without memory for them the
    // caller scans the pages.
    try {
        PageReader::Storage storage;
        ScanWhileRoomAhead(storage);
    } catch (...) {
    }
    const std::lock_guard lock(mutex_);
    --jobs_;
    scanned_.notify_all();  // under the lock: the caller may be waiting to end
}

void ScannedPages::ScanWhileRoomAhead(PageReader::Storage& storage) {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const std::size_t page = ClaimNext();
        if (page == kNoPage) {
            return;  // started again once there is room
        }
        Slot& slot = slots_[page % kSlotCount];
        lock.unlock();
        ScanInto(page, slot, storage);
        lock.lock();
        Scanned(slot);
        scanned_.notify_all();
    }
}

void ScannedPages::Scanned(Slot& slot) {
    slot.state = Slot::State::Scanned;
    slot.keptBytes = slot.links.keptBytes() + slot.anchors.memoryBytes();
    keptBytes_ += slot.keptBytes;
}

void ScannedPages::StartJobs(std::unique_lock<std::mutex>& lock) {
    if (jobs_ >= mostJobs_ || stop_) {
        return;
    }
    const std::size_t room =
        RoomAhead(std::min(mostJobs_ * tuning::kRoomToScanAhead, pages_.size() - claimed_));
    // The last pages of the run are worth a job however few they are.
    const bool last = room > 0 && claimed_ + room == pages_.size();
    const std::size_t starting = std::min(
        mostJobs_ - jobs_, std::max<std::size_t>(room / tuning::kRoomToScanAhead, last ? 1 : 0));
    if (starting == 0) {
        return;
    }
    jobs_ += starting;
    // Not under the lock: adding may wait for room in the pool's queue, which the workers make.
    lock.unlock();
    const std::size_t started = pool_->Add(starting, [this] { ScanAhead(); });
    lock.lock();
    jobs_ -= starting - started;
    if (started < starting) {
        scanned_.notify_all();
    }
}

// Jobs are started only once there is room for several pages: starting one wakes a worker, which
// costs the caller some microseconds, and one started for every page handed out kept the caller
// busy with that more than with the page.
std::size_t ScannedPages::RoomAhead(std::size_t wanted) const {
    if (keptBytes_ >= tuning::kMostBytesOfPagesAhead) {
        return 0;
    }
    std::size_t room = 0;
    for (std::size_t page = claimed_;
         room < wanted && page < pages_.size() && page < handedOut_ + kSlotCount &&
         slots_[page % kSlotCount].state == Slot::State::Free;
         ++page) {
        ++room;
    }
    return room;
}

}  // namespace zarvelingtop
