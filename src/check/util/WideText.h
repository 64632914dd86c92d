#pragma once

// Windows only: the core's texts are UTF-8, the system's are UTF-16.

#include <string>
#include <string_view>

namespace zarvelingtop {

// The UTF-16 of a UTF-8 text. Each byte that is no part of UTF-8 is read as the character it is
// in the ANSI code page, as a page written in that code page means it (U+FFFD where it is none).
// Encoded surrogates (WTF-8, as Utf8FromWide writes a lone one) come back as they were.
std::wstring WideFromUtf8(std::string_view text);

// The UTF-8 of a UTF-16 text. A lone surrogate, which Windows allows in a file name, is encoded
// like any other code point (WTF-8), so that WideFromUtf8 gives the same name back.
std::string Utf8FromWide(std::wstring_view text);

}  // namespace zarvelingtop
