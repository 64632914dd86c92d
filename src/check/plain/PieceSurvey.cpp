#include "plain/PieceSurvey.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <experimental/simd>

namespace zarvelingtop {

namespace {

constexpr char kEndOfText = '\x1A';
constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';
constexpr std::size_t kLookBack = PieceSurvey::kLookBack;

namespace stdx = std::experimental;
using Lanes = stdx::native_simd<unsigned char>;
constexpr std::size_t kVectorsPerBlock = 4;
constexpr std::size_t kBlock = kVectorsPerBlock * Lanes::size();

Lanes::mask_type Same(const Lanes& bytes, unsigned char c) {
    return bytes == Lanes(c);
}

// Whether the byte at may end a marker. at[-3] must be readable.
bool MayEndMarker(const unsigned char* at) {
    const unsigned char third = at[-3] | 0x20;
    return at[0] == '"' && at[-1] == '=' && (third == 'e' || third == 'r' || third == 'n');
}

// MayEndMarker for each of the Lanes::size() bytes from at on.
Lanes::mask_type MayEndMarkers(const unsigned char* at) {
    const Lanes quotes(at, stdx::element_aligned);
    const Lanes equals(at - 1, stdx::element_aligned);
    const Lanes third = Lanes(at - kLookBack, stdx::element_aligned) | Lanes(0x20);
    return Same(quotes, '"') && Same(equals, '=') &&
           (Same(third, 'e') || Same(third, 'r') || Same(third, 'n'));
}

// Whether each of the Lanes::size() bytes from at on is a CR that no LF follows. at[Lanes::size()]
// must be readable.
Lanes::mask_type LoneCrs(const unsigned char* at) {
    const Lanes here(at, stdx::element_aligned);
    const Lanes next(at + 1, stdx::element_aligned);
    return Same(here, kCr) && !Same(next, kLf);
}

// Calls found(position) for each position in [from, end) whose lane test marks, in order, until
// found answers false; the text is looked at a block of vectors at a time, so most of it costs a
// handful of vector instructions. Whole blocks only: returns where they stop, for the caller to
// go on byte by byte, or npos when found stopped the search.
template <typename Test, typename Found>
std::size_t ForEachInBlocks(std::size_t from, std::size_t end, const Test& test,
                            const Found& found) {
    const Lanes lane([](auto i) { return static_cast<unsigned char>(i); });
    for (; from + kBlock <= end; from += kBlock) {
        std::array<Lanes::mask_type, kVectorsPerBlock> hits;
        for (std::size_t i = 0; i < kVectorsPerBlock; ++i) {
            hits[i] = test(from + i * Lanes::size());
        }
        if (stdx::none_of((hits[0] || hits[1]) || (hits[2] || hits[3]))) {
            continue;
        }
        for (std::size_t i = 0; i < kVectorsPerBlock; ++i) {
            for (auto left = hits[i]; stdx::any_of(left);) {
                const int hit = stdx::find_first_set(left);
                if (!found(from + i * Lanes::size() + static_cast<std::size_t>(hit))) {
                    return PieceSurvey::npos;
                }
                left = left && lane > Lanes(static_cast<unsigned char>(hit));
            }
        }
    }
    return from;
}

std::size_t FindLoneCr(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t lone = PieceSurvey::npos;
    // Each lane looks at the byte after it, so the blocks stop a byte short of the end.
    from = ForEachInBlocks(
        from, size == 0 ? 0 : size - 1, [&](std::size_t at) { return LoneCrs(bytes + at); },
        [&](std::size_t at) {
            lone = at;
            return false;
        });
    for (; from < size && lone == PieceSurvey::npos; ++from) {
        if (bytes[from] == kCr && (from + 1 == size || bytes[from + 1] != kLf)) {
            lone = from;
        }
    }
    return lone;
}

// Calls found(position) for each position in [from, to) of text that may end a marker, in order,
// until found answers false. from must be at least kLookBack.
template <typename Found>
void ForEachMarkerQuote(const unsigned char* text, std::size_t from, std::size_t to,
                        const Found& found) {
    from = ForEachInBlocks(
        from, to, [&](std::size_t at) { return MayEndMarkers(text + at); }, found);
    for (; from < to; ++from) {
        if (MayEndMarker(text + from) && !found(from)) {
            return;
        }
    }
}

}  // namespace

PieceSurvey SurveyPiece(std::string_view bytes) {
    PieceSurvey survey;
    if (const void* end = std::memchr(bytes.data(), kEndOfText, bytes.size())) {
        survey.textEnd = static_cast<std::size_t>(static_cast<const char*>(end) - bytes.data());
        bytes = bytes.substr(0, survey.textEnd);
    }
    // CR LF text is common and needs nothing done; only a CR alone is dropped.
    if (const void* cr = std::memchr(bytes.data(), kCr, bytes.size())) {
        survey.loneCr = FindLoneCr(
            bytes, static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data()));
    }
    return survey;
}

std::size_t FirstMarkerQuote(std::string_view text, std::size_t from, std::size_t to) {
    std::size_t first = PieceSurvey::npos;
    ForEachMarkerQuote(reinterpret_cast<const unsigned char*>(text.data()), from, to,
                       [&](std::size_t at) {
                           first = at;
                           return false;
                       });
    return first;
}

}  // namespace zarvelingtop
