#pragma once

#include <cstddef>
#include <cstdint>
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

// The parts of a page of pageSize bytes: one at least, also for an empty page.
std::size_t PartCount(std::uint64_t pageSize, const PagePartLayout& layout);

// The jobs that share the parts of a page read so at once: as the layout says, within the
// pool's workers and the parts; none without a pool.
std::size_t JobsFor(const PagePartLayout& layout, LinkReading reading, std::size_t parts,
                    const WorkPool* pool);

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

}  // namespace zarvelingtop
