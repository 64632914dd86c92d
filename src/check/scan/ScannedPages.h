#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "input/PageReader.h"
#include "records/FoundLinks.h"
#include "scan/PageScan.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

// Hands out the links of a run's pages in their order, while up to kMostThreads threads read and
// scan the pages ahead: on a site of many small pages the opening and reading is as much work as
// everything else of the run, and other cores can take it. Only reading and scanning happen on
// those threads; the caller hands the links on (to the verdicts and the report) and makes every
// progress call, in the order of the pages and of the links in each (the page's base first, as
// HandOutPage gives them). When the next page is still being scanned there, the caller scans a
// page further on meanwhile. A big page is left to the caller, who scans it as it streams in
// so that no page is ever held whole.
//
// With anchors wanted (read as HTML), the scan of each page also gathers its ids and names
// (AnchorSet), in the same pass of the tokenizer on whichever thread scans it; they wait with the
// page's links and are handed over after them. So at most kSlotCount pages' anchors wait here,
// each of them at most AnchorSet::kLimit.
class ScannedPages {
  public:
    ScannedPages(const std::vector<std::string>& pages, LinkReading reading,
                 bool anchorsWanted = false);
    // Stops the threads; the run may end before its last page.
    ~ScannedPages();
    ScannedPages(const ScannedPages&) = delete;
    ScannedPages& operator=(const ScannedPages&) = delete;

    // Hands the links of the next page to sink, as HandOutPage would: throws IoError when the page
    // cannot be opened or read, after the links found before the failure. Answers the page's
    // anchors once all its links are handed out (empty when they are not wanted).
    AnchorSet HandOutNext(const FoundLinkSink& sink);

  private:
    // Pages scanned ahead and not yet handed out, at most; each holds its links until then.
    static constexpr std::size_t kSlotCount = 8;
    // The threads that scan ahead, at most, where the machine has the cores: four to six were
    // measured slower, waiting on each other for the slots.
    static constexpr std::size_t kMostThreads = 3;
    // Free slots that wake the threads waiting for one.
    static constexpr std::size_t kRoomToWake = kSlotCount / 2;
    // The block limit of a page scanned ahead (see ScanPage): a page of more blocks than one less
    // than this (3.75 MiB) is not kept; the caller scans it as it streams in.
    static constexpr std::size_t kBlocksKept = 15;

    // The links of one page scanned ahead, in page order.
    struct Slot {
        enum class State { Free, Scanning, Scanned };
        State state = State::Free;
        FoundLinks links;
        AnchorSet anchors;
        bool whole = false;  // false: the page was too big to keep
        std::exception_ptr failure;
    };

    void ScanAhead();
    // Scans the page into its slot; called without the lock held.
    void ScanInto(std::size_t page, Slot& slot, PageReader::Storage& storage);
    // Claims the next page not yet claimed when it has a free slot; answers its number or npos.
    std::size_t ClaimNext();
    // Under the lock: whether the threads ahead, waiting for free slots, are to be woken.
    bool RoomToWake() const;
    void NotifyRoom();

    const std::vector<std::string>& pages_;
    const LinkReading reading_;
    const bool anchorsWanted_;
    PageReader::Storage callerStorage_;
    std::array<Slot, kSlotCount> slots_;

    std::mutex mutex_;
    std::condition_variable scanned_;  // a page scanned ahead, for the caller
    std::condition_variable room_;     // slots free, for the threads ahead
    std::size_t claimed_ = 0;  // pages [0, claimed_) are scanned or being scanned by someone
    std::size_t handedOut_ = 0;
    std::size_t threadsWaiting_ = 0;  // for room_
    bool stop_ = false;
    std::vector<std::thread> ahead_;
};

}  // namespace zarvelingtop
