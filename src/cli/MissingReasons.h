#pragma once

#include <span>
#include <string_view>

#include "report/MissingTarget.h"

namespace zarvelingtop::cli {

// How the formats name a reason that a target is reported: one row a reason, so that a new
// reason is one row here and every format knows it.
struct ReasonNames {
    MissingReason reason;
    std::string_view json;     // the json format's "reason", JUnit's failure type
    std::string_view message;  // the Dutch words before the value: "ontbrekend bestand"
    std::string_view ruleId;   // SARIF's rule
    std::string_view ruleName;
    std::string_view ruleText;  // SARIF's description of the rule
};

// Every reason, in the order of MissingReason.
std::span<const ReasonNames> Reasons();

const ReasonNames& NamesOf(MissingReason reason);

// The Dutch message of a missing target, without its place: "ontbrekend bestand: over.html";
// for one there in another case, with the link that finds it: "ontbrekend bestand (bestaat als
// images/logo.png): Images/Logo.PNG".
std::string MessageOf(const MissingTarget& missing);

}  // namespace zarvelingtop::cli
