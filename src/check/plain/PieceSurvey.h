#pragma once

#include <cstddef>
#include <string_view>

namespace zarvelingtop {

// What the link scanner needs to know of a piece of a page before it scans it, which only a pass
// over all its bytes finds: where the text ends, and where the first CR stands that no LF follows.
struct PieceSurvey {
    static constexpr std::size_t npos = std::string_view::npos;
    // A marker quote is judged by the bytes up to three places before it, so the first positions
    // of a piece need the bytes before the piece.
    static constexpr std::size_t kLookBack = 3;

    std::size_t textEnd = npos;  // the first 0x1A byte
    // The first CR before textEnd that no LF follows in the piece (a CR that ends the piece
    // counts: its LF is not there yet).
    std::size_t loneCr = npos;
};

PieceSurvey SurveyPiece(std::string_view bytes);

// The first position in [from, to) of text where a quote may close a marker: a quote that follows
// "=" with E, R or N (any case) three places back, as in HREF=", SRC=" and BACKGROUND=" (few
// other quotes pass), or npos. from must be at least kLookBack, unless the range is empty.
std::size_t FirstMarkerQuote(std::string_view text, std::size_t from, std::size_t to);

}  // namespace zarvelingtop
