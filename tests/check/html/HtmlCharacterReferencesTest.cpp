/*
 * Pins how the raw bytes of an attribute value become decoded text, and which raw offset each
 * decoded byte comes from. Tables of raw and decoded pairs go through a small helper, while the
 * offsets and the lookup of the longest name are tested by direct calls. Outside Windows, the
 * table of names is also written out as text and compared with the same text printed by Python.
 */
#include "html/HtmlCharacterReferences.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlEntityTable.h"

#ifndef _WIN32
#include "DebianPython.h"
#endif

namespace zarvelingtop {
namespace {

std::string Decoded(std::string_view raw) {
    // Starts out filled, so a decoder that appended to the string instead of replacing its content
    // would fail every case, the empty value included.
    std::string decoded = "left over";
    DecodeAttributeValue(raw, decoded);
    return decoded;
}

// In "&notit;" the longest name that fits is "not", without its ";" and followed by a letter, so
// all of it stays as written. In "&not it" a blank follows, and the same name is decoded.
TEST(HtmlCharacterReferences, DecodesNamedReferencesWithTheRulesForAttributes) {
    const struct {
        std::string_view raw;
        std::string_view decoded;
    } cases[] = {
        {"a&amp;b", "a&b"},
        {"&AMP;", "&"},
        {"&eacute;t&eacute", "\xC3\xA9t\xC3\xA9"},
        {"&NotEqualTilde;", "\xE2\x89\x82\xCC\xB8"},  // two code points
        // Without ";" a name is kept as written before "=" or a letter or digit...
        {"?a=1&copy=2", "?a=1&copy=2"},
        {"&ampx", "&ampx"},
        {"&eacute1", "&eacute1"},
        {"&notit;", "&notit;"},
        // ...and decoded before anything else.
        {"&amp!", "&!"},
        {"&amp;x", "&x"},
        {"&not it", "\xC2\xAC it"},
        {"&eacute-", "\xC3\xA9-"},
        // The longest name wins: "copysr;" needs its ";".
        {"&copysr;", "\xE2\x84\x97"},
        {"&copysr", "&copysr"},
        {"&copy sr", "\xC2\xA9 sr"},
        // Nothing that is no name.
        {"&unknown;", "&unknown;"},
        {"&", "&"},
        {"& &; &&amp; &#", "& &; && &#"},
        {"&Amp;", "&Amp;"},
    };
    for (const auto& [raw, decoded] : cases) {
        EXPECT_EQ(Decoded(raw), decoded) << "raw: " << raw;
    }
}

// Unlike a name, a number is decoded without ";" even before a letter: "&#68x" gives "Dx". The
// 20-digit number does not fit in 64 bits, so a value that wrapped around while its digits were
// added up could pass for a valid character.
TEST(HtmlCharacterReferences, DecodesNumericReferencesWithTheStandardsReplacements) {
    const struct {
        std::string_view raw;
        std::string_view decoded;
    } cases[] = {
        {"&#65;&#x42;&#X43&#68x", "ABCDx"},
        {"&#x0000000041;", "A"},
        {"&#x;&#xg;&#;&#a", "&#x;&#xg;&#;&#a"},
        {"&#0;", "\xEF\xBF\xBD"},
        {"&#xD800;&#xDFFF;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&#x110000;&#99999999999999999999;", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&#128;&#x82;&#x9F;", "\xE2\x82\xAC\xE2\x80\x9A\xC5\xB8"},
        {"&#x81;&#x8D;", "\xC2\x81\xC2\x8D"},  // no windows-1252 character there
        {"&#13;&#xFFFF;", "\r\xEF\xBF\xBF"},
        {"&#x7F;&#1;", "\x7F\x01"},
    };
    for (const auto& [raw, decoded] : cases) {
        EXPECT_EQ(Decoded(raw), decoded) << "raw: " << raw;
    }
}

TEST(HtmlCharacterReferences, ReadsNulAndLineEndsAsTheInputStreamAndKeepsOtherBytes) {
    // The length is given because the view would otherwise end at the NUL. The expected text is
    // split because "b" is a hex digit and would be read as part of the escape before it.
    EXPECT_EQ(Decoded(std::string_view("a\0b", 3)),
              "a\xEF\xBF\xBD"
              "b");
    // CR LF counts as one line end, so "\r\r\n" gives two. Only raw bytes are changed this way:
    // "&#13;" in the test above stays a CR.
    EXPECT_EQ(Decoded("a\r\nb\rc\r\r\nd\n"), "a\nb\nc\n\nd\n");
    // An 8-bit page is never transcoded: its bytes stay, references are written in UTF-8.
    EXPECT_EQ(Decoded("caf\xE9&eacute;.htm"), "caf\xE9\xC3\xA9.htm");
    EXPECT_EQ(Decoded(""), "");
}

TEST(HtmlCharacterReferences, TellsWhichRawBytesGaveEachDecodedByte) {
    std::string decoded;
    std::vector<std::size_t> offsets;
    DecodeAttributeValue("a&eacute;b\r\nc&#32;", decoded, offsets);
    EXPECT_EQ(decoded,
              "a\xC3\xA9"
              "b\nc ");
    // Seven decoded bytes have eight offsets, the last being the raw length, 18. Both bytes of the
    // decoded "&eacute;" point to its "&" at 1, and the line end points to its CR at 10.
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0, 1, 1, 9, 10, 12, 13, 18}));
    // Reuses the filled outputs, so the old text and offsets must be cleared; an empty value still
    // has its end offset.
    DecodeAttributeValue("", decoded, offsets);
    EXPECT_EQ(offsets, (std::vector<std::size_t>{0}));
}

TEST(HtmlCharacterReferences, FindsTheLongestName) {
    EXPECT_EQ(LongestNamedReference("notin;x")->name, "notin;");
    // "notin" is a name only with its ";", so the search must fall back to the shorter "not".
    EXPECT_EQ(LongestNamedReference("notinx")->name, "not");
    EXPECT_EQ(LongestNamedReference("CounterClockwiseContourIntegral;")->name.size(), 32u);
    EXPECT_EQ(LongestNamedReference("zwnj"), nullptr);  // only "zwnj;" is a name
    EXPECT_EQ(LongestNamedReference("xyz"), nullptr);
    EXPECT_EQ(LongestNamedReference(""), nullptr);
}

// The committed table must be Python's html.entities.html5, name by name and character by
// character (scripts/make-html-entities.py writes it from there). Debian's Python is at hand
// for the Linux build.
#ifndef _WIN32
TEST(HtmlEntityTable, IsTheTableOfDebiansPython) {
    const PythonRun run =
        RunDebianPython({"-c",
                         "import html.entities\n"
                         "for name, text in sorted(html.entities.html5.items()):\n"
                         "    print(name, text.encode('utf-8').hex())\n"});
    ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run);
    ASSERT_EQ(run.status, 0);
    std::string ours;
    // One line for each name, such as "amp; 26". As the texts are compared whole, the table must
    // also be in the order of Python's sorted().
    for (const NamedReference& reference : NamedReferences()) {
        ours += reference.name;
        ours += ' ';
        for (const char c : reference.text) {
            char hex[3];
            // Without the cast, a byte above 127 would be negative where char is signed, and would
            // print as "ff" cut from a longer number.
            std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
            ours += hex;
        }
        ours += '\n';
    }
    // Pins the size as well, so that two empty texts cannot pass as equal.
    EXPECT_EQ(NamedReferences().size(), 2231u);
    EXPECT_EQ(ours, run.out);
}
#endif

}  // namespace
}  // namespace zarvelingtop
