#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>

#include "input/PageFile.h"
#include "pool/WorkPool.h"
#include "scan/PageParts.h"

namespace zarvelingtop {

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
