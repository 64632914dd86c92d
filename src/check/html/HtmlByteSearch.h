#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "util/AsciiCharacters.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zarvelingtop {

// The searches the HTML reader spends its time in: for the next byte that can change the state
// it is in. Most spans it passes over are short (a word of text, a class value), too short for a
// call of memchr to pay, so the bytes are compared 16 at a time inline where the processor has
// SSE2 (every x86-64 processor), and one by one elsewhere and for the last bytes of a piece.
namespace html_byte_search {

#if defined(__SSE2__)
constexpr std::ptrdiff_t kVectorSize = 16;

inline __m128i Load(const char* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

inline __m128i Same(__m128i bytes, char c) {
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
}

template <char... kBytes>
__m128i SameAsAny(__m128i bytes) {
    return (_mm_setzero_si128() | ... | Same(bytes, kBytes));
}

// The lanes of control bytes and blanks: those, unsigned, that the minimum with a blank keeps.
inline __m128i ControlsOrBlanks(__m128i bytes) {
    return _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(' ')), bytes);
}

// Bit i for lane i of a vector whose lanes are all ones or all zeros.
inline std::uint32_t Bits(__m128i lanes) {
    return static_cast<std::uint32_t>(_mm_movemask_epi8(lanes));
}

#define ZARVELINGTOP_VECTOR_TEST(expression) [&](__m128i bytes) { return expression; }
#else
#define ZARVELINGTOP_VECTOR_TEST(expression) nullptr
#endif

// The first byte of [p, end) that vectorTest marks in a vector of bytes (where vectors are
// compared) and byteTest answers true for, or end. The two tests must agree.
template <typename VectorTest, typename ByteTest>
inline const char* FindFirst(const char* p, const char* end, [[maybe_unused]] VectorTest vectorTest,
                             ByteTest byteTest) {
#if defined(__SSE2__)
    // Most spans end in the first vector; past it, two vectors at a time halve the cost of the
    // loop over a longer one.
    if (end - p >= kVectorSize) {
        if (const std::uint32_t found = Bits(vectorTest(Load(p))); found != 0) {
            return p + std::countr_zero(found);
        }
        p += kVectorSize;
        for (; end - p >= 2 * kVectorSize; p += 2 * kVectorSize) {
            const std::uint32_t found =
                Bits(vectorTest(Load(p))) | Bits(vectorTest(Load(p + kVectorSize))) << kVectorSize;
            if (found != 0) {
                return p + std::countr_zero(found);
            }
        }
        if (end - p >= kVectorSize) {
            if (const std::uint32_t found = Bits(vectorTest(Load(p))); found != 0) {
                return p + std::countr_zero(found);
            }
            p += kVectorSize;
        }
    }
#endif
    while (p < end && !byteTest(*p)) {
        ++p;
    }
    return p;
}

// The first c in [p, end), or end.
inline const char* Find(const char* p, const char* end, char c) {
    return FindFirst(p, end, ZARVELINGTOP_VECTOR_TEST(Same(bytes, c)),
                     [c](char byte) { return byte == c; });
}

// The first of kBytes in [p, end), or end.
template <char... kBytes>
inline const char* FindAnyOf(const char* p, const char* end) {
    return FindFirst(p, end, ZARVELINGTOP_VECTOR_TEST(SameAsAny<kBytes...>(bytes)),
                     [](char byte) { return ((byte == kBytes) || ...); });
}

// The first control byte, blank or ">" in [p, end), or end.
inline const char* FindControlBlankOrGreaterThan(const char* p, const char* end) {
    return FindFirst(p, end, ZARVELINGTOP_VECTOR_TEST(ControlsOrBlanks(bytes) | Same(bytes, '>')),
                     [](char byte) { return IsControlOrBlank(byte) || byte == '>'; });
}

#undef ZARVELINGTOP_VECTOR_TEST

// The first control byte, blank, "/" or ">" among the kNameSpan bytes from p on, or
// p + kNameSpan. The bytes must be readable. One vector holds them: most tag names fit, and no
// loop on their lengths makes the processor guess wrong where they end.
constexpr std::ptrdiff_t kNameSpan = 16;

inline const char* FindNameBound(const char* p) {
#if defined(__SSE2__)
    static_assert(kNameSpan == kVectorSize);
    const __m128i bytes = Load(p);
    const std::uint32_t found =
        Bits(ControlsOrBlanks(bytes) | SameAsAny<'/', '>'>(bytes)) | std::uint32_t{1} << kNameSpan;
    return p + std::countr_zero(found);
#else
    const char* const end = p + kNameSpan;
    while (p < end && !IsControlOrBlank(*p) && *p != '/' && *p != '>') {
        ++p;
    }
    return p;
#endif
}

// The last c in [from, to), which must hold one.
inline const char* FindLast(const char* from, const char* to, char c) {
#if defined(__SSE2__)
    for (; to - from >= kVectorSize; to -= kVectorSize) {
        if (const std::uint32_t found = Bits(Same(Load(to - kVectorSize), c)); found != 0) {
            return to - kVectorSize + (31 - std::countl_zero(found));
        }
    }
#endif
    while (to != from && *--to != c) {
    }
    return to;
}

}  // namespace html_byte_search

}  // namespace zarvelingtop
