#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zarvelingtop {

// What one pass over a stretch of text finds for the plain rule's scanner: the next quote that
// may close a marker, and the line feeds before it. Both come from the same look at each block
// of bytes, so the text between the markers, which is nearly all of a page, is read once.
struct QuoteSearch {
    static constexpr std::size_t npos = std::string_view::npos;
    // A quote is judged by the bytes up to this many places before it, so the first positions of
    // a piece need the bytes before the piece.
    static constexpr std::size_t kLookBack = 4;

    // The first position that may close a marker: a quote after "=" with one of P to W (any case)
    // four places back, as in HREF=", SRC=" and BACKGROUND=" (few other quotes pass); or npos.
    std::size_t quote = npos;
    // The line feeds were counted from the search's start up to here, which is at most quote (the
    // bytes from here to the quote are left to the caller): how many, and where the last of them
    // stands (npos for none).
    std::size_t counted = 0;
    std::uint64_t feeds = 0;
    std::size_t lastFeed = npos;
};

// Searches [from, to) of text as QuoteSearch says. from must be at least kLookBack, unless the
// range is empty.
QuoteSearch SearchMarkerQuote(std::string_view text, std::size_t from, std::size_t to);

}  // namespace zarvelingtop
