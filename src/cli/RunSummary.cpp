/*
 * Builds the Dutch summary line of a run from one table of counts, which the SARIF log also reads
 * through SummaryCounts, so a change to a row affects both.
 */
#include "RunSummary.h"

#include <array>

namespace zarvelingtop::cli {

namespace {

// The size must match the rows: a row left out would be zero-filled, and SummaryLine would read
// through its null member pointer.
constexpr std::array<SummaryCount, 8> kCounts = {{
    {&RunCounts::pagesRead, "pagesRead", "pagina gelezen", "pagina's gelezen", true},
    {&RunCounts::valuesChecked, "valuesChecked", "verwijzing gecontroleerd",
     "verwijzingen gecontroleerd", true},
    {&RunCounts::missing, "missing", "ontbreekt", "ontbreken", true},
    {&RunCounts::valuesIgnored, "valuesIgnored", "genegeerd", "genegeerd", true},
    {&RunCounts::pagesExcluded, "pagesExcluded", "pagina uitgesloten", "pagina's uitgesloten",
     false},
    {&RunCounts::pathsPassedOver, "pathsPassedOver", "opgegeven pad geen HTML-pagina",
     "opgegeven paden geen HTML-pagina", false},
    {&RunCounts::valuesOnOtherSites, "valuesOnOtherSites",
     "verwijzing naar een andere site op de host", "verwijzingen naar een andere site op de host",
     false},
    {&RunCounts::stylesheetsRead, "stylesheetsRead", "stylesheet gelezen", "stylesheets gelezen",
     false},
}};

}  // namespace

std::span<const SummaryCount> SummaryCounts() {
    return kCounts;
}

std::string WithThousands(std::uint64_t number) {
    std::string digits = std::to_string(number);
    // Working from the end keeps the positions still to come unshifted: 1234567 gets a dot at 4,
    // then at 1, giving 1.234.567, while 999 gets none.
    for (std::size_t at = digits.size(); at > 3;) {
        at -= 3;
        digits.insert(at, 1, '.');
    }
    return digits;
}

std::string SummaryLine(const RunCounts& counts) {
    std::string line;
    for (const SummaryCount& shown : kCounts) {
        const std::uint64_t number = counts.*shown.count;
        if (!shown.always && number == 0) {
            continue;
        }
        if (!line.empty()) {
            line += ", ";
        }
        line += WithThousands(number);
        line += ' ';
        // Only 1 takes the singular; a zero that is always shown reads "0 pagina's gelezen".
        line += number == 1 ? shown.one : shown.many;
    }
    return line;
}

}  // namespace zarvelingtop::cli
