#include "scan/ScannedPages.h"

#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

namespace zarvelingtop {

namespace {
constexpr std::size_t kNoPage = static_cast<std::size_t>(-1);
}  // namespace

ScannedPages::ScannedPages(const std::vector<std::string>& pages, LinkReading reading,
                           bool anchorsWanted)
    : pages_(pages), reading_(reading), anchorsWanted_(anchorsWanted) {
    if (pages_.size() < 2) {
        return;
    }
    const std::size_t cores = std::thread::hardware_concurrency();
    const std::size_t threads =
        std::min({cores > 1 ? cores - 1 : 1, kMostThreads, pages_.size() - 1});
    for (std::size_t thread = 0; thread < threads; ++thread) {
        try {
            ahead_.emplace_back(&ScannedPages::ScanAhead, this);
        } catch (const std::exception&) {
            // No thread to be had: the caller and the others scan the pages, only more slowly.
            break;
        }
    }
}

ScannedPages::~ScannedPages() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    scanned_.notify_all();
    room_.notify_all();
    for (std::thread& thread : ahead_) {
        thread.join();
    }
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
            NotifyRoom();  // the pages ahead may take another slot now
            lock.unlock();
            HandOutPage(pages_[page], reading_, callerStorage_, sink, kLinksKeptForBase, wanted);
            return anchors;
        }
        if (slot.state == Slot::State::Scanned) {
            break;
        }
        // The page is being scanned on a thread ahead: scan one further on meanwhile.
        const std::size_t further = ClaimNext();
        if (further == kNoPage) {
            scanned_.wait(lock);
            continue;
        }
        Slot& other = slots_[further % kSlotCount];
        lock.unlock();
        ScanInto(further, other, callerStorage_);
        lock.lock();
        other.state = Slot::State::Scanned;
    }
    lock.unlock();
    slot.links.HandOut(sink);
    anchors = std::move(slot.anchors);
    const bool whole = slot.whole;
    const std::exception_ptr failure = std::exchange(slot.failure, nullptr);
    lock.lock();
    slot.state = Slot::State::Free;
    NotifyRoom();
    lock.unlock();
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!whole) {
        // Too big to keep: scanned again here as it streams in, and handed on whole.
        anchors = AnchorSet();
        HandOutPage(pages_[page], reading_, callerStorage_, sink, kLinksKeptForBase, wanted);
    }
    return anchors;
}

std::size_t ScannedPages::ClaimNext() {
    if (claimed_ >= pages_.size() || claimed_ >= handedOut_ + kSlotCount ||
        slots_[claimed_ % kSlotCount].state != Slot::State::Free) {
        return kNoPage;
    }
    slots_[claimed_ % kSlotCount].state = Slot::State::Scanning;
    return claimed_++;
}

void ScannedPages::ScanInto(std::size_t page, Slot& slot, PageReader::Storage& storage) {
    slot.links.Clear();
    slot.anchors = AnchorSet();
    slot.failure = nullptr;
    // Nothing may leave a scanning thread as an exception: it would end the process. A failure
    // reaches the caller when it comes to this page.
    try {
        slot.whole = ScanPage(
            pages_[page], reading_, storage, [&](const FoundLink& link) { slot.links.Add(link); },
            kBlocksKept, anchorsWanted_ ? &slot.anchors : nullptr);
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
    // caller scans every page itself.
    std::optional<PageReader::Storage> storage;
    try {
        storage.emplace();
    } catch (const std::bad_alloc&) {
        return;
    }
    std::unique_lock lock(mutex_);
    while (!stop_) {
        const std::size_t page = ClaimNext();
        if (page == kNoPage) {
            if (claimed_ >= pages_.size()) {
                return;
            }
            ++threadsWaiting_;
            room_.wait(lock, [&] { return stop_ || RoomToWake(); });
            --threadsWaiting_;
            continue;
        }
        Slot& slot = slots_[page % kSlotCount];
        lock.unlock();
        ScanInto(page, slot, *storage);
        lock.lock();
        slot.state = Slot::State::Scanned;
        scanned_.notify_one();  // only the caller waits for that
    }
}

// The threads ahead are woken only once there is room for several pages: waking a thread costs
// the caller some microseconds (on a virtual machine, whose processor may have to be woken
// first), and one woken for every page handed out kept the caller busy with that more than with
// the page.
bool ScannedPages::RoomToWake() const {
    if (claimed_ >= pages_.size()) {
        return true;  // to end
    }
    const std::size_t wanted = std::min(kRoomToWake, pages_.size() - claimed_);
    std::size_t room = 0;
    for (std::size_t page = claimed_; room < wanted && page < handedOut_ + kSlotCount &&
                                      slots_[page % kSlotCount].state == Slot::State::Free;
         ++page) {
        ++room;
    }
    return room == wanted;
}

void ScannedPages::NotifyRoom() {
    if (threadsWaiting_ > 0 && RoomToWake()) {
        room_.notify_all();
    }
}

}  // namespace zarvelingtop
