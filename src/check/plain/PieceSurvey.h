#pragma once

#include <cstddef>
#include <string_view>

namespace zarvelingtop {

// What the link scanner needs to know of a piece of a page before it scans it, which only a pass
// over all its bytes finds: where the text ends, and where the first CR stands that no LF follows.
struct PieceSurvey {
    static constexpr std::size_t npos = std::string_view::npos;

    std::size_t textEnd = npos;  // the first 0x1A byte
    // The first CR before textEnd that no LF follows in the piece (a CR that ends the piece
    // counts: its LF is not there yet).
    std::size_t loneCr = npos;
};

PieceSurvey SurveyPiece(std::string_view bytes);

}  // namespace zarvelingtop
