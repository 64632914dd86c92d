#include "plain/QuoteSearch.h"

#include <cstdint>
#include <experimental/simd>
#include <type_traits>

namespace zarvelingtop {

namespace {

namespace stdx = std::experimental;
using Lanes = stdx::native_simd<unsigned char>;
using Mask = Lanes::mask_type;
constexpr std::size_t kLanes = Lanes::size();
constexpr std::size_t kVectorsPerBlock = 4;
constexpr std::size_t kBlock = kVectorsPerBlock * kLanes;
constexpr std::size_t kLookBack = QuoteSearch::kLookBack;
constexpr std::size_t npos = QuoteSearch::npos;
constexpr unsigned char kQuote = '"';
constexpr unsigned char kEquals = '=';
constexpr unsigned char kLf = '\n';

// The letters four places before the quote of HREF=", SRC=" and BACKGROUND=" are R, S and U. With
// the case bit and the lowest three bits dropped, P to W (and p to w) are all one value: a test of
// two instructions a vector, where one for each letter took six.
constexpr unsigned char kFourthMask = 0xD8;
constexpr unsigned char kFourthValue = static_cast<unsigned char>('P') & kFourthMask;

// Whether the byte at may close a marker. at - kLookBack must be readable.
bool MayEndMarker(const unsigned char* at) {
    return at[0] == kQuote && at[-1] == kEquals &&
           (*(at - kLookBack) & kFourthMask) == kFourthValue;
}

// MayEndMarker for each of the kLanes bytes from at on.
Mask MayEndMarkers(const unsigned char* at) {
    const Lanes quotes(at, stdx::element_aligned);
    const Lanes equals(at - 1, stdx::element_aligned);
    const Lanes fourth(at - kLookBack, stdx::element_aligned);
    return quotes == Lanes(kQuote) && equals == Lanes(kEquals) &&
           (fourth & Lanes(kFourthMask)) == Lanes(kFourthValue);
}

Mask Feeds(const unsigned char* at) {
    return Lanes(at, stdx::element_aligned) == Lanes(kLf);
}

// A count of the LFs in one block: a byte where it holds them all (vectors of 16 and 32 bytes),
// wider for vectors of 64 bytes (a build for AVX-512), where a block of LFs alone would wrap it.
using BlockCount = std::conditional_t<(kBlock <= 255), std::uint8_t, std::uint16_t>;

// The LFs among the kBlock bytes from at on: counted into a BlockCount, the loop is one the
// compiler turns into a few vector instructions.
BlockCount FeedsInBlock(const unsigned char* at) {
    BlockCount feeds = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        feeds = static_cast<BlockCount>(feeds + (at[i] == kLf ? 1 : 0));
    }
    return feeds;
}

// Counts into found the LFs that mask marks in the kLanes bytes from at on.
void CountFeeds(const Mask& feeds, std::size_t at, QuoteSearch& found) {
    if (stdx::any_of(feeds)) {
        found.feeds += static_cast<std::uint64_t>(stdx::popcount(feeds));
        found.lastFeed = at + static_cast<std::size_t>(stdx::find_last_set(feeds));
    }
}

// Searches the kLanes bytes from at on, of which those before first are not to be looked at:
// answers whether a quote was found, with found counted up to it or over all of them.
bool SearchVector(const unsigned char* bytes, std::size_t at, std::size_t first,
                  QuoteSearch& found) {
    const Lanes lane([](auto i) { return static_cast<unsigned char>(i); });
    const Mask looked = lane >= Lanes(static_cast<unsigned char>(first - at));
    const Mask quotes = MayEndMarkers(bytes + at) && looked;
    Mask feeds = Feeds(bytes + at) && looked;
    if (stdx::any_of(quotes)) {
        const int quote = stdx::find_first_set(quotes);
        found.quote = at + static_cast<std::size_t>(quote);
        feeds = feeds && lane < Lanes(static_cast<unsigned char>(quote));
    }
    CountFeeds(feeds, at, found);
    found.counted = found.quote != npos ? found.quote : at + kLanes;
    return found.quote != npos;
}

// The last LF in [from, to) of bytes, which must hold one.
std::size_t LastFeed(const unsigned char* bytes, std::size_t from, std::size_t to) {
    for (; to >= from + kLanes; to -= kLanes) {
        const Mask feeds = Feeds(bytes + to - kLanes);
        if (stdx::any_of(feeds)) {
            return to - kLanes + static_cast<std::size_t>(stdx::find_last_set(feeds));
        }
    }
    while (bytes[--to] != kLf) {
    }
    return to;
}

}  // namespace

QuoteSearch SearchMarkerQuote(std::string_view text, std::size_t from, std::size_t to) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    QuoteSearch found;
    std::size_t at = from;
    // Whole blocks, as long as they hold no quote that may close a marker.
    for (; at + kBlock <= to; at += kBlock) {
        const unsigned char* const block = bytes + at;
        if (stdx::any_of((MayEndMarkers(block) | MayEndMarkers(block + kLanes)) |
                         (MayEndMarkers(block + 2 * kLanes) | MayEndMarkers(block + 3 * kLanes)))) {
            break;
        }
        found.feeds += FeedsInBlock(block);
    }
    if (found.feeds > 0) {
        found.lastFeed = LastFeed(bytes, from, at);
    }
    found.counted = at;
    if (to - from >= kLanes) {
        // The rest a vector at a time, the last of them ending at to, over bytes already looked
        // at.
        for (; at < to; at += kLanes) {
            if (SearchVector(bytes, std::min(at, to - kLanes), at, found)) {
                return found;
            }
        }
        return found;
    }
    // Fewer bytes than a vector holds.
    for (; at < to; ++at) {
        if (MayEndMarker(bytes + at)) {
            found.quote = at;
            break;
        }
        if (bytes[at] == kLf) {
            ++found.feeds;
            found.lastFeed = at;
        }
    }
    found.counted = at;
    return found;
}

}  // namespace zarvelingtop
