#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "run/RunCounts.h"

namespace zarvelingtop::cli {

// One count of a run as the summary and the logs of the formats show it.
struct SummaryCount {
    std::uint64_t RunCounts::*count;
    std::string_view key;  // its name in the SARIF and JUnit logs
    std::string_view one;  // the Dutch words after the number: "pagina gelezen"
    std::string_view many;
    bool always;  // false: shown only when it is not 0
};

// The counts of the summary, in its order.
std::span<const SummaryCount> SummaryCounts();

// The summary line without its line end: "530 pagina's gelezen, 61.204 verwijzingen
// gecontroleerd, 1.451 ontbreken, 12 genegeerd", with the counts that are not always shown after
// it when they are not 0.
std::string SummaryLine(const RunCounts& counts);

// A number with a dot between each three digits, as Dutch writes it: 61.204.
std::string WithThousands(std::uint64_t number);

}  // namespace zarvelingtop::cli
