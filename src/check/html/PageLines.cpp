/*
 * Turns byte offsets into lines and columns by carrying a line number and the page offset of that
 * line's first byte from piece to piece. Each piece goes through StartPiece, then PlaceOf with
 * rising offsets, then EndPiece, which counts whatever was not asked about. PlaceAfter keeps no
 * state and works from a place already known.
 */
#include "html/PageLines.h"

#include <algorithm>
#include <cstring>

#include "html/HtmlByteSearch.h"
#include "util/LineFeeds.h"

namespace zarvelingtop {

void PageLines::StartPiece(std::string_view piece) {
    piece_ = piece;
    counted_ = 0;
    // An empty piece tells nothing about the byte after the CR, so the flag stays set. When an LF
    // does come first, CountTo counts the line there.
    if (crEndedPiece_ && !piece.empty()) {
        crEndedPiece_ = false;
        if (piece.front() != '\n') {
            ++line_;
            lineStart_ = pieceStart_;
        }
    }
}

TextPlace PageLines::PlaceOf(std::size_t offset) {
    CountTo(offset);
    return {line_, pieceStart_ + offset - lineStart_ + 1};
}

void PageLines::EndPiece() {
    // Must run before pieceStart_ moves on, since CountTo derives line starts from it.
    CountTo(piece_.size());
    pieceStart_ += piece_.size();
    piece_ = {};
}

// A CR LF is counted at its LF; a CR is counted at once when the byte after it is known to be no
// LF, and at the start of the next piece when it ends this one.
void PageLines::CountTo(std::size_t offset) {
    if (offset <= counted_) {
        return;
    }
    const char* const from = piece_.data() + counted_;
    const char* const to = piece_.data() + offset;
    const char* const pieceEnd = piece_.data() + piece_.size();
    const auto startOf = [&](const char* byte) {
        return pieceStart_ + static_cast<std::uint64_t>(byte - piece_.data());
    };
    if (const std::uint64_t feeds = CountLineFeeds(from, to); feeds > 0) {
        line_ += feeds;
        lineStart_ = startOf(html_byte_search::FindLast(from, to, '\n') + 1);
    }
    for (auto* cr =
             static_cast<const char*>(std::memchr(from, '\r', static_cast<std::size_t>(to - from)));
         cr != nullptr; cr = static_cast<const char*>(
                            std::memchr(cr + 1, '\r', static_cast<std::size_t>(to - cr - 1)))) {
        if (cr + 1 == pieceEnd) {
            crEndedPiece_ = true;
        } else if (cr[1] != '\n') {
            ++line_;
            // LFs were handled first, so the last one may lie beyond this CR: in "a\rb\nc" the LF
            // sets the start to 4 and the CR offers only 2.
            lineStart_ = std::max(lineStart_, startOf(cr + 1));
        }
    }
    counted_ = offset;
}

TextPlace PageLines::NextPlace() const {
    if (crEndedPiece_) {
        return {line_ + 1, 1};
    }
    return {line_, pieceStart_ - lineStart_ + 1};
}

TextPlace PageLines::PlaceAfter(TextPlace start, std::string_view bytes) {
    std::uint64_t lastLineStart = 0;  // in bytes, 0 while still on start's line
    bool newLine = false;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        const char c = bytes[at];
        const bool ends =
            c == '\n' || (c == '\r' && (at + 1 == bytes.size() || bytes[at + 1] != '\n'));
        if (ends) {
            ++start.line;
            lastLineStart = at + 1;
            newLine = true;
        }
    }
    if (!newLine) {
        start.column += bytes.size();
    } else {
        // With start at column 5, "ab\ncd" gives 5 - 3 + 1 = 3, the column after "cd" on the new
        // line.
        start.column = bytes.size() - lastLineStart + 1;
    }
    return start;
}

}  // namespace zarvelingtop
