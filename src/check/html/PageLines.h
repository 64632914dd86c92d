#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "records/TextPlace.h"

namespace zarvelingtop {

// Follows a page handed over in pieces and tells the place of bytes of the current piece. Its
// lines end at LF, at CR LF and at a lone CR (the HTML standard's input stream turns both of the
// latter into LF, and so does every browser). Only the bytes up to the last place asked are
// counted, and each byte once.
class PageLines {
  public:
    void StartPiece(std::string_view piece);
    // The place of the byte at offset in the piece. Offsets must not go back within a piece.
    // offset may be the piece's size (the place of the next piece's first byte) unless the
    // piece ends with a CR.
    TextPlace PlaceOf(std::size_t offset);
    void EndPiece();
    // The place of the byte after the pieces ended so far, when that byte is no LF.
    TextPlace NextPlace() const;

    // The place of the byte right after bytes, when bytes start at start: for places inside a
    // text already found. That byte must not be the LF of a CR LF.
    static TextPlace PlaceAfter(TextPlace start, std::string_view bytes);

  private:
    void CountTo(std::size_t offset);

    std::string_view piece_;
    std::uint64_t pieceStart_ = 0;  // from the start of the page
    std::size_t counted_ = 0;       // bytes of the piece counted
    std::uint64_t line_ = 1;
    std::uint64_t lineStart_ = 0;  // from the start of the page
    bool crEndedPiece_ = false;    // the previous piece ended with a CR, its LF perhaps to come
};

}  // namespace zarvelingtop
