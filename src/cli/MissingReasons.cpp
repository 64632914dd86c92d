/*
 * Keeps the words for each reason in one table and finds a row by using the enumerator's value as
 * its index. MessageOf takes its first words from that row and adds what belongs to the one
 * target.
 */
#include "MissingReasons.h"

#include <array>
#include <string>

namespace zarvelingtop::cli {

namespace {

constexpr std::array<ReasonNames, 3> kReasons = {{
    {MissingReason::File, "file", "ontbrekend bestand", "missing-file", "MissingFile",
     "Een lokale verwijzing noemt een bestand dat er niet is."},
    {MissingReason::Fragment, "fragment", "ontbrekend fragment", "missing-fragment",
     "MissingFragment", "De pagina is er, maar heeft geen element dat het fragment noemt."},
    {MissingReason::Case, "case", "ontbrekend bestand", "missing-file-case", "MissingFileCase",
     "Het bestand is er alleen met hoofdletters en kleine letters anders dan de verwijzing ze "
     "schrijft: de verwijzing werkt op Windows en macOS, niet op een server met Linux."},
}};

// NamesOf does not look at a row's reason field, so rows in another order would give a target the
// wrong words without any error; this stops the build instead. A new reason needs its row at its
// enumerator's place and a larger array.
static_assert(
    [] {
        for (std::size_t i = 0; i < kReasons.size(); ++i) {
            if (kReasons[i].reason != static_cast<MissingReason>(i)) {
                return false;
            }
        }
        return true;
    }(),
    "one row a reason, in the order of MissingReason");

}  // namespace

std::span<const ReasonNames> Reasons() {
    return kReasons;
}

const ReasonNames& NamesOf(MissingReason reason) {
    return kReasons[static_cast<std::size_t>(reason)];
}

std::string MessageOf(const MissingTarget& missing) {
    std::string message(NamesOf(missing.reason).message);
    if (missing.reason == MissingReason::Case) {
        message += " (bestaat als ";
        message += missing.existing;
        message += ')';
    }
    message += ": ";
    message += missing.value;
    return message;
}

}  // namespace zarvelingtop::cli
