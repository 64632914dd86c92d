#include "util/WideText.h"

#include <windows.h>

#include <array>
#include <cstdint>

#include "util/Utf8.h"

namespace zarvelingtop {

namespace {

// What the bytes 0x80 to 0xFF are on their own in the ANSI code page, found once: the code page
// does not change while the program runs.
wchar_t AnsiCharacter(unsigned char byte) {
    static const std::array<wchar_t, 128> characters = [] {
        std::array<wchar_t, 128> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            const char c = static_cast<char>(0x80 + i);
            if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &c, 1, &table[i], 1) != 1) {
                table[i] = 0xFFFD;
            }
        }
        return table;
    }();
    return characters[byte - 0x80];
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The code point of the UTF-8 sequence at the start of text and its length, or a length of 0 when
// no sequence starts there. Overlong forms and values past U+10FFFF are none; encoded surrogates
// are taken.
std::pair<std::uint32_t, std::size_t> DecodeSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        lowest = 0x10000;
    } else {
        return {0, 0};
    }
    if (text.size() < length) {
        return {0, 0};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return {0, 0};
        }
        code = (code << 6) | (byte & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF) {
        return {0, 0};
    }
    return {code, length};
}

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(wchar_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

std::wstring WideFromUtf8(std::string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            wide += static_cast<wchar_t>(byte);
            ++at;
            continue;
        }
        const auto [code, length] = DecodeSequence(text.substr(at));
        if (length == 0) {
            wide += AnsiCharacter(byte);
            ++at;
        } else if (code >= 0x10000) {
            wide += static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            at += length;
        } else {
            wide += static_cast<wchar_t>(code);
            at += length;
        }
    }
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    std::string utf8;
    utf8.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (IsHighSurrogate(c) && at + 1 < text.size() && IsLowSurrogate(text[at + 1])) {
            AppendUtf8(utf8, 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) +
                                 (static_cast<std::uint32_t>(text[++at]) - 0xDC00));
        } else {
            AppendUtf8(utf8, c);
        }
    }
    return utf8;
}

}  // namespace zarvelingtop
