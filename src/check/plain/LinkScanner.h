#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/FoundLink.h"

namespace zarvelingtop {

// Finds, in every line of a page, the first value after each of the markers HREF=", SRC=" and
// BACKGROUND=" (the letters in any case): the text up to the next double quote on the same line,
// or the empty text when the line holds no further quote.
//
// The page's bytes arrive in pieces of any size, so neither a page nor a line is ever held whole:
// a line ends at LF, every CR is dropped, and the text ends at the first 0x1A byte. A value's place
// is that of the byte after its marker's quote: its line, and its column in the page's bytes from
// 1 (a dropped CR still takes its byte there, as an editor shows the line).
class LinkScanner {
  public:
    // Receives, at the end of each line, the value of each marker found in it, in the order
    // HREF, SRC, BACKGROUND: as written, decoded (the same: the rules for a value decode it), the
    // attribute ("href", "src", "background") and the place.
    using ValueSink = std::function<void(const FoundLink& link)>;

    explicit LinkScanner(ValueSink sink);

    // Scans the next piece of the page's bytes. Returns false once the text has ended at a 0x1A
    // byte: the rest of the page is not text and need not be read.
    bool Scan(std::string_view bytes);

    // All bytes have been given: the last line ends here, with or without its LF.
    void Finish();

    // The place of the byte after those scanned.
    TextPlace NextPlace() const { return {line_, lineBytes_ + 1}; }

  private:
    static constexpr std::size_t kMarkerCount = 3;
    static constexpr std::size_t kNoMarker = kMarkerCount;

    void ScanText(std::string_view text);
    std::size_t FindMarkerQuote(std::string_view text, std::size_t from, std::size_t to);
    bool LineDone() const;
    std::size_t MarkerEndingAt(std::string_view text, std::size_t quote) const;
    char CharBefore(std::string_view text, std::size_t quote, std::size_t distance) const;
    void KeepTail(std::string_view text);
    void EndLine();
    // Counts the lines of text up to offset to, from where the last count ended.
    void CountLinesTo(std::string_view text, std::size_t to);
    // The lines up to offset to have been counted: feeds LFs since the last count, the last of
    // them at lastFeed.
    void Counted(std::size_t to, std::uint64_t feeds, std::size_t lastFeed);

    ValueSink sink_;
    bool textEnded_ = false;
    std::string withoutCr_;
    // Where the CRs were taken out of withoutCr_: the count of its bytes before each; and the
    // first of them not yet counted into a column.
    std::vector<std::size_t> droppedCrs_;
    std::size_t nextDroppedCr_ = 0;
    // The last bytes of the current line before the piece being scanned, so that a marker split
    // over two pieces is still found.
    std::string tail_;
    // State of the current line, kept only once a marker has been found in it.
    bool lineHasMarker_ = false;
    std::array<bool, kMarkerCount> found_{};
    std::array<std::string, kMarkerCount> values_;
    std::array<TextPlace, kMarkerCount> places_;
    std::size_t open_ = kNoMarker;  // the marker whose value has not met its closing quote yet
    // The line at the offset counted_ of the text being scanned, and the bytes of that line
    // before it.
    std::uint64_t line_ = 1;
    std::uint64_t lineBytes_ = 0;
    std::size_t counted_ = 0;
};

}  // namespace zarvelingtop
