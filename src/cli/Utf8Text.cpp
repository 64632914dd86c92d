#include "Utf8Text.h"

#include <algorithm>

namespace zarvelingtop::cli {

std::size_t Utf8SequenceLength(std::string_view bytes) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    // The second byte's range rules out overlong forms, surrogates and code points past U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : low;
        high = lead == 0xED ? 0x9F : high;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : low;
        high = lead == 0xF4 ? 0x8F : high;
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

bool IsControlCharacter(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 2 && lead == 0xC2) {
        return static_cast<unsigned char>(character[1]) <= 0x9F;
    }
    return character.size() == 1 && (lead < ' ' || (lead >= 0x7F && lead <= 0x9F));
}

namespace {

// The code point of a well-formed UTF-8 sequence of two to four bytes.
char32_t CodePointOf(std::string_view sequence) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(sequence[i]); };
    char32_t code = byte(0) & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        code = (code << 6) | (byte(i) & 0x3F);
    }
    return code;
}

// The blocks whose characters terminals draw two columns wide; characters of ambiguous width
// (Greek, Cyrillic, box drawing) are one column wide on the terminals of the West.
bool IsWide(char32_t code) {
    struct Block {
        char32_t first;
        char32_t last;
    };
    static constexpr Block kWideBlocks[] = {
        {0x1100, 0x115F},    // Hangul leading consonants
        {0x2329, 0x232A},    // angle brackets
        {0x2E80, 0x303E},    // CJK radicals, symbols and punctuation
        {0x3040, 0xA4CF},    // kana, CJK ideographs, Yi
        {0xA960, 0xA97F},    // Hangul leading consonants, extended
        {0xAC00, 0xD7A3},    // Hangul syllables
        {0xF900, 0xFAFF},    // CJK compatibility ideographs
        {0xFE10, 0xFE19},    // vertical forms
        {0xFE30, 0xFE6F},    // CJK compatibility and small forms
        {0xFF00, 0xFF60},    // fullwidth forms
        {0xFFE0, 0xFFE6},    // fullwidth signs
        {0x1F300, 0x1F64F},  // pictographs and emoticons
        {0x1F900, 0x1F9FF},  // supplemental pictographs
        {0x20000, 0x3FFFD},  // CJK ideographs beyond the basic plane
    };
    for (const Block& block : kWideBlocks) {
        if (code >= block.first && code <= block.last) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string_view FirstColumns(std::string_view text, std::size_t columns) {
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        const std::size_t width =
            length > 1 && IsWide(CodePointOf(text.substr(at, length))) ? 2 : 1;
        if (width > columns) {
            break;
        }
        columns -= width;
        at += std::max<std::size_t>(length, 1);
    }
    return text.substr(0, at);
}

}  // namespace zarvelingtop::cli
