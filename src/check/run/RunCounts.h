#pragma once

#include <cstdint>

namespace zarvelingtop {

// What a run did, counted by the run itself so that every face shows the same: for a summary, and
// so that a rule that hides everything is seen.
struct RunCounts {
    std::uint64_t pagesFound = 0;  // the pages to check: listed or named, less those excluded
    std::uint64_t pagesRead = 0;   // of those, the pages checked whole
    // The link values taken to a local target and checked there: every value of the pages read
    // but the bases, those ignored, and those passed over as no local target (web and mail
    // addresses and the like; see LinkVerdicts::Verdict::Elsewhere) or another site's.
    std::uint64_t valuesChecked = 0;
    std::uint64_t missing = 0;          // the report's lines
    std::uint64_t valuesIgnored = 0;    // by RunOptions::excludedValues or the ignore attribute
    std::uint64_t pagesExcluded = 0;    // by RunOptions::excludedPages
    std::uint64_t pathsPassedOver = 0;  // of RunOptions::pages, those that name no HTML page
    // The link values passed over as links to another site on the site's host (outside the base
    // path, or outside the paths of its addresses; see ServedSite).
    std::uint64_t valuesOnOtherSites = 0;
    std::uint64_t stylesheetsRead = 0;  // with CSS read, beside the pages
    // When no page was found in the start directory alone: the pages in the folders below it (see
    // RunOptions::countPagesBelow).
    std::uint64_t pagesBelow = 0;
};

}  // namespace zarvelingtop
