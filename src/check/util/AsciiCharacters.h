#pragma once

#include <string_view>

namespace zarvelingtop {

// The classes of ASCII characters that the readings of HTML, CSS and URLs test bytes against.
// They take an int, so that a byte (char, signed or not) and a tokenizer's code point or its end
// marker may be asked alike; nothing beyond ASCII is in any of them.

constexpr bool IsAsciiDigit(int c) {
    return c >= '0' && c <= '9';
}

constexpr bool IsAsciiLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsAsciiAlphanumeric(int c) {
    return IsAsciiDigit(c) || IsAsciiLetter(c);
}

constexpr bool IsAsciiHexDigit(int c) {
    return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The value of a hex digit in either case, or -1 for any other character.
constexpr int HexDigitValue(int c) {
    if (IsAsciiDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// TAB, LF, FF, CR and SPACE.
inline constexpr std::string_view kAsciiWhitespace = "\t\n\f\r ";

constexpr bool IsAsciiWhitespace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// The C0 controls and SPACE: what a URL parser strips around a URL.
constexpr bool IsControlOrBlank(int c) {
    return c >= 0 && c <= ' ';
}

}  // namespace zarvelingtop
