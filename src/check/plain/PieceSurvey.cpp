#include "plain/PieceSurvey.h"

#include <array>
#include <cstring>
#include <experimental/simd>

namespace zarvelingtop {

namespace {

constexpr char kEndOfText = '\x1A';
constexpr unsigned char kCr = '\r';
constexpr unsigned char kLf = '\n';

namespace stdx = std::experimental;
using Lanes = stdx::native_simd<unsigned char>;
constexpr std::size_t kVectorsPerBlock = 4;
constexpr std::size_t kBlock = kVectorsPerBlock * Lanes::size();

Lanes::mask_type Same(const Lanes& bytes, unsigned char c) {
    return bytes == Lanes(c);
}

// Whether each of the Lanes::size() bytes from at on is a CR that no LF follows. at[Lanes::size()]
// must be readable.
Lanes::mask_type LoneCrs(const unsigned char* at) {
    const Lanes here(at, stdx::element_aligned);
    const Lanes next(at + 1, stdx::element_aligned);
    return Same(here, kCr) && !Same(next, kLf);
}

// The first CR in [from, size) of text that no LF follows in it. The text is looked at a block of
// vectors at a time, so most of it costs a handful of vector instructions.
std::size_t FindLoneCr(std::string_view text, std::size_t from) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Each lane looks at the byte after it, so the blocks stop a byte short of the end.
    for (; from + kBlock < size; from += kBlock) {
        std::array<Lanes::mask_type, kVectorsPerBlock> lone;
        for (std::size_t i = 0; i < kVectorsPerBlock; ++i) {
            lone[i] = LoneCrs(bytes + from + i * Lanes::size());
        }
        if (stdx::none_of((lone[0] || lone[1]) || (lone[2] || lone[3]))) {
            continue;
        }
        for (std::size_t i = 0;; ++i) {
            if (stdx::any_of(lone[i])) {
                return from + i * Lanes::size() +
                       static_cast<std::size_t>(stdx::find_first_set(lone[i]));
            }
        }
    }
    for (; from < size; ++from) {
        if (bytes[from] == kCr && (from + 1 == size || bytes[from + 1] != kLf)) {
            return from;
        }
    }
    return PieceSurvey::npos;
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

}  // namespace zarvelingtop
