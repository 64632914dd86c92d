#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "input/PageFile.h"
#include "records/AnchorSet.h"
#include "records/FoundLink.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

// How a big page is cut into parts that threads read and scan at once.
struct PagePartLayout {
    std::size_t partSize = 2 * 1024 * 1024;
    std::size_t readSize = 128 * 1024;  // the bytes of one read
    std::size_t threads = 0;            // 0: one a core, up to MostThreads

    // The plain rule's scanner is fast enough that a few threads keep up with the verdicts,
    // which more only slow by their share of the memory's bandwidth; the HTML tokenizer is what
    // a page read as HTML waits for.
    static constexpr std::size_t MostThreads(LinkReading reading) {
        return reading == LinkReading::Plain ? 6 : 12;
    }
};

// Whether a page of this size is worth scanning in parts on this machine: it has more than one
// core, and the page is big enough that the threads cost less than they gain.
bool WorthScanningInParts(std::uint64_t pageSize);

// Scans the page (open as file, nothing read from it yet) with the scanner that reading names, in
// parts read and scanned at once by several threads, and hands every link to sink in page order,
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
                     char* buffer, const FoundLinkSink& sink, AnchorSet* anchors,
                     const PagePartLayout& layout = {});

// Searches the bytes of a page (open as file) for "<base" in any case, on threads of its own
// while the caller goes on: where they hold none, no element of the page can set its base, as a
// base start tag needs those bytes as they stand, and its links need not wait for one.
class BaseElementSearch {
  public:
    explicit BaseElementSearch(const PageFile& file, const PagePartLayout& layout = {});
    // Waits for the threads.
    ~BaseElementSearch();
    BaseElementSearch(const BaseElementSearch&) = delete;
    BaseElementSearch& operator=(const BaseElementSearch&) = delete;

    // Whether the page may hold a base element: waits for the search. A page that cannot be read
    // answers true, as does a search that found no thread or memory to run: the scan of the page
    // then meets the failure, or finds the base itself.
    bool MayHoldBase();

  private:
    void Search();
    void Join();

    const PageFile& file_;
    const PagePartLayout layout_;
    const std::size_t parts_;
    std::atomic<std::size_t> next_{0};      // the next part to search
    std::atomic<std::size_t> searched_{0};  // the parts searched to their end
    std::atomic<bool> found_{false};
    std::vector<std::thread> threads_;
};

}  // namespace zarvelingtop
