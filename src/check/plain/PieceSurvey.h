#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// What the link scanner needs to know of a piece of a page that only a pass over all its bytes
// finds: where the text ends, where the first CR stands that no LF follows, and which quotes may
// close a marker. It depends on nothing before the piece, so a second thread may find it while
// the piece is still in its cache.
struct PieceSurvey {
    static constexpr std::size_t npos = std::string_view::npos;
    // A marker quote is judged by the bytes up to three places before it, so the first positions
    // of a piece need the bytes before the piece.
    static constexpr std::size_t kLookBack = 3;

    std::size_t textEnd = npos;  // the first 0x1A byte
    // The first CR before textEnd that no LF follows in the piece (a CR that ends the piece
    // counts: its LF is not there yet).
    std::size_t loneCr = npos;
    // Whether markerQuotes lists the quotes. If not, the scanner searches for them as it goes,
    // which lets it pass over the rest of a line once the line has given all its values.
    bool markerQuotesListed = false;
    // In order, every position from kLookBack on, before textEnd and loneCr, where a quote
    // follows "=" with E, R or N (any case) three places back, as in HREF=", SRC=" and
    // BACKGROUND=". Few other quotes pass. The positions before kLookBack are not surveyed.
    std::vector<std::size_t> markerQuotes;
};

enum class SurveyScope { EndsOnly, WithMarkerQuotes };

// Surveys bytes into survey, reusing its memory.
void SurveyPiece(std::string_view bytes, PieceSurvey& survey, SurveyScope scope);

// The first position in [from, to) of text where a quote may close a marker, as markerQuotes would
// list it, or npos. from must be at least kLookBack, unless the range is empty.
std::size_t FirstMarkerQuote(std::string_view text, std::size_t from, std::size_t to);

}  // namespace zarvelingtop
