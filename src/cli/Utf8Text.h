#pragma once

#include <cstddef>
#include <string_view>

namespace zarvelingtop::cli {

// The length of the well-formed UTF-8 sequence that bytes (not empty) begin with, or 0 when they
// begin with none (a lone byte of another code page, or a broken sequence).
std::size_t Utf8SequenceLength(std::string_view bytes);

// Whether a character, as one well-formed UTF-8 sequence or as a single byte that is none, is a
// control character: C0 controls and DEL; in UTF-8 the C1 controls U+0080 to U+009F; and a byte
// 0x80 to 0x9F that is no part of UTF-8, which a terminal of an 8-bit code page reads as a C1
// control (0x9B starts a command sequence as ESC [ does).
bool IsControlCharacter(std::string_view character);

// The longest start of text that a terminal shows in at most columns columns, and that cuts no
// character in two. A character of the East Asian wide or fullwidth kinds (CJK, Hangul, most
// emoji) takes two columns; every other well-formed UTF-8 sequence, and every other byte, one.
std::string_view FirstColumns(std::string_view text, std::size_t columns);

}  // namespace zarvelingtop::cli
