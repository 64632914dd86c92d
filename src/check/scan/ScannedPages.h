#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "input/PageReader.h"
#include "pool/WorkPool.h"
#include "records/FoundLinks.h"
#include "scan/PageScan.h"
#include "util/LinkReading.h"
#include "util/Tuning.h"

namespace zarvelingtop {

// Hands out the links of a run's pages in their order, while jobs on the work pool read and scan
// the pages ahead: on a site of many small pages the opening and reading is as much work as
// everything else of the run, and other cores can take it. Only reading and scanning happen in
// those jobs; the caller hands the links on (to the verdicts and the report) and makes every
// progress call, in the order of the pages and of the links in each (the page's base first, as
// HandOutPage gives them). When the next page is still being scanned ahead, the caller scans a
// page further on meanwhile. A page to be scanned in parts is left to the caller, whose scan of
// it spreads its parts over the pool.
//
// With anchors wanted (read as HTML), the scan of each page also gathers its ids and names
// (AnchorSet), in the same pass of the tokenizer on whichever thread scans it; they wait with the
// page's links and are handed over after them. No page is begun ahead while what waits here
// takes kMostBytesOfPagesAhead or more.
class ScannedPages {
  public:
    // Without a pool (or a pool without workers) the caller scans every page in its turn.
    ScannedPages(const std::vector<std::string>& pages, LinkReading reading,
                 bool anchorsWanted = false, WorkPool* pool = nullptr);
    // Waits for the jobs ahead; the run may end before its last page.
    ~ScannedPages();
    ScannedPages(const ScannedPages&) = delete;
    ScannedPages& operator=(const ScannedPages&) = delete;

    // Hands the links of the next page to sink, as HandOutPage would: throws IoError when the page
    // cannot be opened or read, after the links found before the failure. Answers the page's
    // anchors once all its links are handed out (empty when they are not wanted).
    AnchorSet HandOutNext(const FoundLinkSink& sink);

  private:
    static constexpr std::size_t kSlotCount = tuning::kPagesAhead;

    // The links of one page scanned ahead, in page order.
    struct Slot {
        enum class State { Free, Scanning, Scanned };
        State state = State::Free;
        FoundLinks links;
        AnchorSet anchors;
        bool whole = false;  // false: the page is one to scan in parts
        std::exception_ptr failure;
        std::size_t keptBytes = 0;  // what links and anchors take, once scanned
    };

    // A job on the pool: scans the pages there is room for, then ends.
    void ScanAhead();
    void ScanWhileRoomAhead(PageReader::Storage& storage);
    // Scans the page into its slot; called without the lock held.
    void ScanInto(std::size_t page, Slot& slot, PageReader::Storage& storage);
    // Under the lock: the page in slot has been scanned.
    void Scanned(Slot& slot);
    // Claims the next page not yet claimed when it has a free slot; answers its number or npos.
    std::size_t ClaimNext();
    // Under the lock (held by lock): starts a job ahead for every kRoomToScanAhead pages there is
    // room for, while fewer than kMostPageJobs are under way.
    void StartJobs(std::unique_lock<std::mutex>& lock);
    // Under the lock: the pages that may be claimed now, up to wanted.
    std::size_t RoomAhead(std::size_t wanted) const;

    const std::vector<std::string>& pages_;
    const LinkReading reading_;
    const bool anchorsWanted_;
    WorkPool* const pool_;
    const std::size_t mostJobs_;
    PageReader::Storage callerStorage_;
    std::array<Slot, kSlotCount> slots_;

    std::mutex mutex_;
    std::condition_variable scanned_;  // a page scanned ahead, or a job ended, for the caller
    std::size_t claimed_ = 0;  // pages [0, claimed_) are scanned or being scanned by someone
    std::size_t handedOut_ = 0;
    std::size_t keptBytes_ = 0;  // what the pages scanned and not yet handed out keep
    std::size_t jobs_ = 0;       // jobs added to the pool and not ended
    bool stop_ = false;
};

}  // namespace zarvelingtop
