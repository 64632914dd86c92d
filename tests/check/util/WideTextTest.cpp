#include "util/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace zarvelingtop {
namespace {

// What the byte is in the ANSI code page, as the system reads it.
wchar_t AnsiCharacter(char byte) {
    wchar_t c = 0;
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &c, 1) == 1 ? c : L'\xFFFD';
}

TEST(WideText, Utf8AndUtf16GoBothWaysWholly) {
    const std::string utf8 = "caf\xC3\xA9 \xCE\xB1\xCE\xB2 \xE2\x82\xAC \xF0\x9F\x98\x80.htm";
    const std::wstring wide = L"caf\u00E9 \u03B1\u03B2 \u20AC \U0001F600.htm";
    EXPECT_EQ(WideFromUtf8(utf8), wide);
    EXPECT_EQ(Utf8FromWide(wide), utf8);
    // A name that Windows allows but UTF-8 cannot hold: a lone surrogate comes back as it was.
    for (const std::wstring& lone :
         {std::wstring(L"a\xD800z"), std::wstring(L"\xDC00"), std::wstring(L"x\xDBFF")}) {
        EXPECT_EQ(WideFromUtf8(Utf8FromWide(lone)), lone);
    }
    EXPECT_EQ(Utf8FromWide(L"a\xD800z"), "a\xED\xA0\x80z");
}

// Bytes that are no UTF-8 are read one by one in the ANSI code page: a page written in it means
// them so. None may turn into another character by a longer reading, least of all a separator.
TEST(WideText, BytesThatAreNoUtf8AreReadInTheAnsiCodePage) {
    const struct {
        std::string bytes;
        std::string what;
    } cases[] = {
        {"\xE9", "a lone lead byte"},
        {"\x80", "a lone continuation byte"},
        {"\xC0\xAF", "an overlong \"/\""},
        {"\xE0\x80\xAF", "a longer overlong \"/\""},
        {"\xF4\x90\x80\x80", "a code point past U+10FFFF"},
        {"\xC3", "a sequence cut off at the end"},
        {"\xE2\x82", "a longer sequence cut off"},
        {"\xFF\xFE", "bytes that never start UTF-8"},
    };
    for (const auto& c : cases) {
        std::wstring expected;
        for (const char byte : c.bytes) {
            expected += AnsiCharacter(byte);
        }
        EXPECT_EQ(WideFromUtf8("a" + c.bytes + "z"), L"a" + expected + L"z") << c.what;
    }
    EXPECT_EQ(WideFromUtf8("\xC3\xA9\xE9"), std::wstring(L"\u00E9") + AnsiCharacter('\xE9'));
}

}  // namespace
}  // namespace zarvelingtop
