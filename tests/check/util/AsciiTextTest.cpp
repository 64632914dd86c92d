/*
 * Checks the character classes, the comparisons that ignore case and the percent-encoding, all of
 * which work on bytes and know only ASCII. The classes are compared with a plain reckoning over a
 * range of values, the rest with chosen strings. Bytes past 0x7F and embedded NULs are included,
 * since signed chars and C string lengths go wrong there.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"
#include "util/PercentEncoding.h"

namespace zarvelingtop {
namespace {

// Bytes beyond ASCII, read as a signed char or as a code point, are in no class and have no case.
TEST(AsciiCharacters, KnowOnlyAsciiAndTakeBytesAndCodePointsAlike) {
    const std::string_view hexDigits = "0123456789abcdefABCDEF";
    // From the lowest signed char, past the highest byte, to code points that fit in no byte.
    for (int c = -128; c < 0x200; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // The bounds come before the cast, which would otherwise cut 0x141 down to 0x41, an "A".
        const bool hex =
            c > 0 && c < 0x80 && hexDigits.find(static_cast<char>(c)) != hexDigits.npos;
        EXPECT_EQ(IsAsciiDigit(c), digit) << c;
        EXPECT_EQ(IsAsciiLetter(c), letter) << c;
        EXPECT_EQ(IsAsciiAlphanumeric(c), digit || letter) << c;
        EXPECT_EQ(IsAsciiHexDigit(c), hex) << c;
        EXPECT_EQ(HexDigitValue(c) >= 0, hex) << c;
        EXPECT_EQ(IsControlOrBlank(c), c >= 0 && c <= 0x20) << c;
    }
    EXPECT_EQ(HexDigitValue('7'), 7);
    EXPECT_EQ(HexDigitValue('b'), 11);
    EXPECT_EQ(HexDigitValue('F'), 15);
    for (const char c : std::string_view(" \t\n\f\r")) {
        EXPECT_TRUE(IsAsciiWhitespace(c)) << static_cast<int>(c);
    }
    // A vertical tab is no whitespace here, though IsControlOrBlank takes it.
    for (const char c : std::string_view("\v\x01x\xA0", 4)) {
        EXPECT_FALSE(IsAsciiWhitespace(c)) << static_cast<int>(c);
    }
    EXPECT_FALSE(IsControlOrBlank('\x7F'));
    // Negative where char is signed, so an upper bound of 0x20 alone would let it in.
    EXPECT_FALSE(IsControlOrBlank('\xA0'));
}

TEST(AsciiCase, ComparesLettersOfEitherCaseWithLowerCase) {
    EXPECT_TRUE(EqualsIgnoringCase("HtTpS", "https"));
    EXPECT_FALSE(EqualsIgnoringCase("http", "https"));
    // The second bytes differ only in bit 0x20, as "A" and "a" do.
    EXPECT_FALSE(EqualsIgnoringCase("\xC3\x89", "\xC3\xA9"));  // no case beyond ASCII
    EXPECT_TRUE(StartsWithIgnoringCase("HTTP://x", "http:"));
    EXPECT_FALSE(StartsWithIgnoringCase("htt", "http"));
    EXPECT_TRUE(EndsWithIgnoringCase("Index.HTML", ".html"));
    EXPECT_TRUE(EndsWithIgnoringCase(".htm", ".htm"));
    EXPECT_FALSE(EndsWithIgnoringCase("htm", ".htm"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
}

TEST(PercentEncoding, WritesEveryByteNotKeptAsTwoUpperCaseHexDigits) {
    std::string out = "x:";
    // The length of 8 keeps the NUL and the "%" after it in the text.
    AppendPercentEncoded(out, std::string_view("a b/\xC3\xA9\0%", 8),
                         [](char c) { return IsAsciiLetter(c) || c == '/'; });
    EXPECT_EQ(out, "x:a%20b/%C3%A9%00%25");
}

}  // namespace
}  // namespace zarvelingtop
