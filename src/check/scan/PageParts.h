#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "input/PageFile.h"
#include "pool/WorkPool.h"
#include "records/AnchorSet.h"
#include "records/FoundLink.h"
#include "util/LinkReading.h"
#include "util/Tuning.h"

namespace zarvelingtop {

// How a big page is cut into parts that jobs on the work pool read and scan at once.
struct PagePartLayout {
    std::size_t partSize = tuning::kPartSize;
    std::size_t readSize = tuning::kPartReadSize;  // the bytes of one read
    std::size_t jobs = 0;                          // at most at once; 0: MostJobs

    static constexpr std::size_t MostJobs(LinkReading reading) {
        return reading == LinkReading::Plain ? tuning::kMostPartJobsPlain
                                             : tuning::kMostPartJobsHtml;
    }
};

// Whether a page of this size is scanned in parts, or else whole: the one rule for every page of
// a run. In parts only where the pool has workers to share them and the page is big enough that
// they cost less than they gain.
bool ScannedInParts(std::uint64_t pageSize, const WorkPool* pool);

// Scans the page (open as file, nothing read from it yet) with the scanner that reading names, in
// parts read and scanned at once by jobs on the pool (where it has workers; the caller scans the
// parts that no job takes), and hands every link to sink in page order,
// with the places, anchors and end a scan from start to end would give: every call to sink and
// every anchor added comes from the caller's thread. Throws IoError as that scan would, after
// the links found before the failure; buffer (layout.readSize bytes) is the caller's to read
// into.
//
// A part starts where a fresh scanner finds what one that read the page from its start finds
// there: after a LF by the plain rule, as a line holds all that it finds; read as HTML at a "<",
// where the page is nearly always between tags. That is known only once the part before it has
// been scanned: if the scanner that read it does not stand at rest there (in a comment, a
// script, a tag or foreign content), the caller goes on with that scanner over the next part
// instead, and what was found in it ahead of time is dropped.
void ScanPageInParts(const PageFile& file, const std::string& path, LinkReading reading,
                     char* buffer, const FoundLinkSink& sink, AnchorSet* anchors, WorkPool* pool,
                     const PagePartLayout& layout = {});

// Searches the bytes of a page (open as file) for "<base" in any case, in jobs on the pool while
// the caller goes on: where they hold none, no element of the page can set its base, as a base
// start tag needs those bytes as they stand, and its links need not wait for one.
class BaseElementSearch {
  public:
    BaseElementSearch(const PageFile& file, WorkPool& pool, const PagePartLayout& layout = {});
    // Waits for the jobs.
    ~BaseElementSearch();
    BaseElementSearch(const BaseElementSearch&) = delete;
    BaseElementSearch& operator=(const BaseElementSearch&) = delete;

    // Whether the page may hold a base element: waits for the search. A page that cannot be read
    // answers true, as does a search that found no worker or memory to run: the scan of the page
    // then meets the failure, or finds the base itself.
    bool MayHoldBase();

  private:
    // A job: searches parts until none is left or one holds "<base".
    void Search();
    void SearchParts(char* buffer);
    void Wait();

    const PageFile& file_;
    const PagePartLayout layout_;
    const std::size_t parts_;
    std::atomic<std::size_t> next_{0};      // the next part to search
    std::atomic<std::size_t> searched_{0};  // the parts searched to their end
    std::atomic<bool> found_{false};
    std::mutex mutex_;
    std::condition_variable ended_;
    std::size_t jobs_ = 0;  // added to the pool and not ended
};

}  // namespace zarvelingtop
