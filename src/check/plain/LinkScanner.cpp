#include "plain/LinkScanner.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "plain/PieceSurvey.h"
#include "plain/QuoteSearch.h"
#include "util/AsciiCase.h"
#include "util/LineFeeds.h"

namespace zarvelingtop {

namespace {

// Each marker without its closing quote; the quote is where the search starts from.
constexpr std::array<std::string_view, 3> kMarkerNames = {"HREF=", "SRC=", "BACKGROUND="};
constexpr std::size_t kLongestName = 11;
constexpr std::array<std::string_view, 3> kAttributes = {"href", "src", "background"};

}  // namespace

LinkScanner::LinkScanner(ValueSink sink) : sink_(std::move(sink)) {}

bool LinkScanner::Scan(std::string_view bytes) {
    if (textEnded_) {
        return false;
    }
    const PieceSurvey survey = SurveyPiece(bytes);
    if (survey.textEnd != PieceSurvey::npos) {
        bytes = bytes.substr(0, survey.textEnd);
        textEnded_ = true;
    }
    // A CR that ends a line before its LF changes nothing the scanner finds, so CR LF text is
    // scanned as it stands. Only from the first lone CR on is the rest of the piece copied
    // without its CRs, and surveyed again.
    const std::size_t lone = survey.loneCr;
    droppedCrs_.clear();
    ScanText(bytes.substr(0, lone));
    if (lone != PieceSurvey::npos) {
        withoutCr_.clear();
        std::size_t from = lone;
        for (std::size_t at = lone; at != std::string_view::npos; at = bytes.find('\r', from)) {
            withoutCr_.append(bytes.substr(from, at - from));
            droppedCrs_.push_back(withoutCr_.size());
            from = at + 1;
        }
        withoutCr_.append(bytes.substr(from));
        ScanText(withoutCr_);
    }
    return !textEnded_;
}

void LinkScanner::Finish() {
    if (lineHasMarker_) {
        if (open_ != kNoMarker) {
            values_[open_].clear();
        }
        EndLine();
    }
    tail_.clear();
}

// Only the quotes that close a marker matter, and the line ends of a line that holds a marker:
// text between them is passed over a block at a time.
void LinkScanner::ScanText(std::string_view text) {
    constexpr auto npos = std::string_view::npos;
    std::size_t lineEnd = lineHasMarker_ ? text.find('\n') : npos;
    std::size_t at = 0;
    counted_ = 0;
    nextDroppedCr_ = 0;
    while (at < text.size()) {
        if (open_ != kNoMarker) {
            const std::size_t quote = text.find('"', at);
            if (quote == npos && lineEnd == npos) {
                values_[open_].append(text.substr(at));
                break;
            }
            if (lineEnd < quote) {
                values_[open_].clear();  // no closing quote on its own line
            } else {
                values_[open_].append(text.substr(at, quote - at));
                open_ = kNoMarker;
                at = quote;            // the closing quote may end a marker of its own
                Counted(at, 0, npos);  // a value ends before its line
            }
        }
        // Once every marker of the line has its value, or the last value runs to the line's end,
        // the rest of the line cannot change the result.
        if (open_ != kNoMarker || (lineHasMarker_ && LineDone())) {
            if (lineEnd == npos) {
                break;
            }
            EndLine();
            // Counted up to the marker or past it on its line, so the line's end is the one LF
            // from there.
            at = lineEnd + 1;
            Counted(at, 1, lineEnd);
            lineEnd = npos;
            continue;
        }
        // The search goes past the end of the line too, and counts its LF on the way: most lines
        // hold one marker, and the rest of the line is then searched with what follows.
        const std::size_t quote = FindMarkerQuote(text, at, text.size());
        if (lineEnd != npos && (quote == npos || quote > lineEnd)) {
            EndLine();
            lineEnd = npos;
        }
        if (quote == npos) {
            break;
        }
        at = quote + 1;
        const std::size_t marker = MarkerEndingAt(text, quote);
        if (marker != kNoMarker && !found_[marker]) {
            found_[marker] = true;
            values_[marker].clear();
            CountLinesTo(text, at);
            places_[marker] = {line_, lineBytes_ + 1};
            open_ = marker;
            if (!lineHasMarker_) {
                lineHasMarker_ = true;
                lineEnd = text.find('\n', quote);
            }
        }
    }
    CountLinesTo(text, text.size());
    lineBytes_ += droppedCrs_.size() - nextDroppedCr_;  // the CRs that ended the text
    KeepTail(text);
}

// Every line is counted, also those the search for markers passes over: the search counts the
// LFs of the text it passes over (see FindMarkerQuote), and this the few bytes it does not.
void LinkScanner::CountLinesTo(std::string_view text, std::size_t to) {
    // Most often the one byte of a marker's quote.
    if (to == counted_ + 1 && text[counted_] != '\n') {
        Counted(to, 0, std::string_view::npos);
        return;
    }
    const char* const from = text.data() + counted_;
    const char* const end = text.data() + to;
    const std::uint64_t feeds = CountLineFeeds(from, end);
    std::size_t lastFeed = std::string_view::npos;
    if (feeds > 0) {
        lastFeed = static_cast<std::size_t>(
            std::find(std::make_reverse_iterator(end), std::make_reverse_iterator(from), '\n')
                .base() -
            text.data() - 1);
    }
    Counted(to, feeds, lastFeed);
}

// A dropped CR is a byte of the line it stands in (after the line's last LF); one right before to
// comes after a marker's quote, so it waits for the next count, or for the end of the text (see
// ScanText).
void LinkScanner::Counted(std::size_t to, std::uint64_t feeds, std::size_t lastFeed) {
    std::size_t lineStart = 0;  // in text; 0 while the line goes on from before
    if (feeds > 0) {
        line_ += feeds;
        lineStart = lastFeed + 1;
        lineBytes_ = to - lineStart;
    } else {
        lineBytes_ += to - counted_;
    }
    for (; nextDroppedCr_ < droppedCrs_.size() && droppedCrs_[nextDroppedCr_] < to;
         ++nextDroppedCr_) {
        lineBytes_ += droppedCrs_[nextDroppedCr_] >= lineStart ? 1U : 0U;
    }
    counted_ = to;
}

// Once every marker has its value, the rest of the line cannot change the result.
bool LinkScanner::LineDone() const {
    return std::all_of(found_.begin(), found_.end(), [](bool found) { return found; });
}

// The first position in [from, to) that may end a marker: the first positions look back into the
// previous piece; after them, the next found by searching, which counts the lines on the way.
std::size_t LinkScanner::FindMarkerQuote(std::string_view text, std::size_t from, std::size_t to) {
    for (; from < std::min(to, QuoteSearch::kLookBack); ++from) {
        if (text[from] == '"' && MarkerEndingAt(text, from) != kNoMarker) {
            return from;
        }
    }
    if (from >= to) {
        return QuoteSearch::npos;
    }
    CountLinesTo(text, from);
    const QuoteSearch found = SearchMarkerQuote(text, from, to);
    Counted(found.counted, found.feeds, found.lastFeed);
    return found.quote;
}

// The markers' last letters before "=" differ (F, C, D): that letter tells which one to compare.
std::size_t LinkScanner::MarkerEndingAt(std::string_view text, std::size_t quote) const {
    if (CharBefore(text, quote, 1) != '=') {
        return kNoMarker;
    }
    const char last = UpperAscii(CharBefore(text, quote, 2));
    const auto marker = static_cast<std::size_t>(
        std::find_if(kMarkerNames.begin(), kMarkerNames.end(),
                     [&](std::string_view name) { return name[name.size() - 2] == last; }) -
        kMarkerNames.begin());
    if (marker == kMarkerCount) {
        return kNoMarker;
    }
    const std::string_view name = kMarkerNames[marker];
    for (std::size_t distance = 3; distance <= name.size(); ++distance) {
        if (UpperAscii(CharBefore(text, quote, distance)) != name[name.size() - distance]) {
            return kNoMarker;
        }
    }
    return marker;
}

// The byte distance places before the quote, reaching back into the previous piece; a LF stands
// in for anything before the kept tail, and no marker holds one.
char LinkScanner::CharBefore(std::string_view text, std::size_t quote, std::size_t distance) const {
    if (distance <= quote) {
        return text[quote - distance];
    }
    const std::size_t back = distance - quote;
    return back <= tail_.size() ? tail_[tail_.size() - back] : '\n';
}

void LinkScanner::KeepTail(std::string_view text) {
    if (text.size() >= kLongestName) {
        tail_.assign(text.substr(text.size() - kLongestName));
        return;
    }
    tail_.append(text);
    if (tail_.size() > kLongestName) {
        tail_.erase(0, tail_.size() - kLongestName);
    }
}

void LinkScanner::EndLine() {
    lineHasMarker_ = false;
    open_ = kNoMarker;
    for (std::size_t marker = 0; marker < kMarkerCount; ++marker) {
        if (std::exchange(found_[marker], false)) {
            FoundLink link;
            link.written = link.decoded = values_[marker];
            link.attribute = kAttributes[marker];
            link.place = places_[marker];
            sink_(link);
        }
    }
}

}  // namespace zarvelingtop
