#include "LinkScanner.h"

#include <algorithm>
#include <cstring>
#include <experimental/simd>
#include <utility>

#include "AsciiCase.h"

namespace zarvelingtop {

namespace {

constexpr char kEndOfText = '\x1A';
constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

// Each marker without its closing quote; the quote is where the search starts from.
constexpr std::array<std::string_view, 3> kMarkerNames = {"HREF=", "SRC=", "BACKGROUND="};
constexpr std::size_t kLongestName = 11;

namespace stdx = std::experimental;
using Lanes = stdx::native_simd<unsigned char>;
constexpr std::size_t kVectorsPerBlock = 4;
constexpr std::size_t kBlock = kVectorsPerBlock * Lanes::size();

// Whether the byte at may end a marker: a quote after "=", with E, R or N (any case) three places
// back, as in HREF=", SRC=" and BACKGROUND=". Few other quotes pass; MarkerEndingAt decides.
// at[-3] must be readable.
bool MayEndMarker(const unsigned char* at) {
    const unsigned char third = at[-3] | 0x20;
    return at[0] == '"' && at[-1] == '=' && (third == 'e' || third == 'r' || third == 'n');
}

// MayEndMarker for each of the Lanes::size() bytes from at on.
Lanes::mask_type MayEndMarkers(const unsigned char* at) {
    const auto same = [](const Lanes& bytes, unsigned char c) { return bytes == Lanes(c); };
    const Lanes quotes(at, stdx::element_aligned);
    const Lanes equals(at - 1, stdx::element_aligned);
    const Lanes third = Lanes(at - 3, stdx::element_aligned) | Lanes(0x20);
    return same(quotes, '"') && same(equals, '=') &&
           (same(third, 'e') || same(third, 'r') || same(third, 'n'));
}

// The first position in [from, end) whose lane test marks, looking at whole blocks of text only:
// from is left where the blocks stop, for the caller to go on byte by byte. test(at) gives the
// mask for the Lanes::size() positions from at on.
template <typename Test>
std::size_t FindInBlocks(std::size_t& from, std::size_t end, const Test& test) {
    for (; from + kBlock <= end; from += kBlock) {
        std::array<Lanes::mask_type, kVectorsPerBlock> hits;
        for (std::size_t i = 0; i < kVectorsPerBlock; ++i) {
            hits[i] = test(from + i * Lanes::size());
        }
        if (stdx::any_of((hits[0] || hits[1]) || (hits[2] || hits[3]))) {
            for (std::size_t i = 0; i < kVectorsPerBlock; ++i) {
                if (stdx::any_of(hits[i])) {
                    return from + i * Lanes::size() +
                           static_cast<std::size_t>(stdx::find_first_set(hits[i]));
                }
            }
        }
    }
    return std::string_view::npos;
}

// The first CR from `from` on that no LF follows in text (a CR at the end of text counts: its LF
// is not there yet), or npos. text holds a CR at or after from.
std::size_t FindLoneCr(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Each lane looks at the byte after it, so the blocks stop a byte short of the end.
    const std::size_t found = FindInBlocks(from, size - 1, [&](std::size_t at) {
        const Lanes here(bytes + at, stdx::element_aligned);
        const Lanes next(bytes + at + 1, stdx::element_aligned);
        return here == Lanes(kCr) && next != Lanes(kLf);
    });
    if (found != std::string_view::npos) {
        return found;
    }
    for (; from < size; ++from) {
        if (bytes[from] == kCr && (from + 1 == size || bytes[from + 1] != kLf)) {
            return from;
        }
    }
    return std::string_view::npos;
}

}  // namespace

LinkScanner::LinkScanner(ValueSink sink) : sink_(std::move(sink)) {}

bool LinkScanner::Scan(std::string_view bytes) {
    if (textEnded_) {
        return false;
    }
    if (const void* end = std::memchr(bytes.data(), kEndOfText, bytes.size())) {
        bytes =
            bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data()));
        textEnded_ = true;
    }
    // A CR that ends a line before its LF changes nothing the scanner finds, so CR LF text is
    // scanned as it stands. Only from the first lone CR on is the rest of the piece copied
    // without its CRs.
    std::size_t lone = std::string_view::npos;
    if (const void* cr = std::memchr(bytes.data(), '\r', bytes.size())) {
        lone = FindLoneCr(bytes,
                          static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()));
    }
    ScanText(bytes.substr(0, lone));
    if (lone != std::string_view::npos) {
        withoutCr_.clear();
        std::size_t from = lone;
        for (std::size_t at = lone; at != std::string_view::npos; at = bytes.find('\r', from)) {
            withoutCr_.append(bytes.substr(from, at - from));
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
                at = quote;  // the closing quote may end a marker of its own
            }
        }
        const std::size_t quote = open_ != kNoMarker || LineDone()
                                      ? npos
                                      : FindMarkerQuote(text, at, std::min(lineEnd, text.size()));
        if (quote == npos) {
            if (lineEnd == npos) {
                break;
            }
            EndLine();
            at = lineEnd + 1;
            lineEnd = npos;
            continue;
        }
        at = quote + 1;
        const int marker = MarkerEndingAt(text, quote);
        if (marker != kNoMarker && !found_[marker]) {
            found_[marker] = true;
            values_[marker].clear();
            open_ = marker;
            if (!lineHasMarker_) {
                lineHasMarker_ = true;
                lineEnd = text.find('\n', quote);
            }
        }
    }
    KeepTail(text);
}

// Once every marker has its value, the rest of the line cannot change the result.
bool LinkScanner::LineDone() const {
    return std::all_of(found_.begin(), found_.end(), [](bool found) { return found; });
}

// The first position in [from, to) that may end a marker. Few do, so most blocks of text are
// passed over with a handful of vector instructions.
std::size_t LinkScanner::FindMarkerQuote(std::string_view text, std::size_t from,
                                         std::size_t to) const {
    // The first positions look back into the previous piece.
    for (; from < std::min<std::size_t>(to, 3); ++from) {
        if (text[from] == '"' && MarkerEndingAt(text, from) != kNoMarker) {
            return from;
        }
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t found =
        FindInBlocks(from, to, [&](std::size_t at) { return MayEndMarkers(bytes + at); });
    if (found != std::string_view::npos) {
        return found;
    }
    for (; from < to; ++from) {
        if (MayEndMarker(bytes + from)) {
            return from;
        }
    }
    return std::string_view::npos;
}

int LinkScanner::MarkerEndingAt(std::string_view text, std::size_t quote) const {
    if (CharBefore(text, quote, 1) != '=') {
        return kNoMarker;
    }
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        const std::string_view name = kMarkerNames[marker];
        bool same = true;
        for (std::size_t distance = 2; same && distance <= name.size(); ++distance) {
            same = UpperAscii(CharBefore(text, quote, distance)) == name[name.size() - distance];
        }
        if (same) {
            return marker;
        }
    }
    return kNoMarker;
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
    for (int marker = 0; marker < kMarkerCount; ++marker) {
        if (std::exchange(found_[marker], false)) {
            sink_(values_[marker]);
        }
    }
}

}  // namespace zarvelingtop
