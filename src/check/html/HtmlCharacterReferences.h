#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "html/HtmlEntityTable.h"

namespace zarvelingtop {

// Decodes an attribute value, given as written between its quotes (or unquoted), into decoded
// (reusing its memory) as a browser reads it:
// - character references by the standard's rules for attribute values: the longest name of the
//   named table (with or without ";"), except that a name without ";" followed by "=" or a
//   letter or digit stays as written; numeric ones with the standard's replacements (0x80 to
//   0x9F as windows-1252 reads them; 0, surrogates and numbers above 0x10FFFF as U+FFFD);
// - NUL as U+FFFD, and CR LF and a lone CR as LF, as the input stream turns them.
// What references and NUL stand for is written in UTF-8; every other byte stays as it is, so a
// page in an 8-bit encoding is never transcoded.
void DecodeAttributeValue(std::string_view raw, std::string& decoded);

// The same, and where each decoded byte comes from: rawOffsets[i] is the offset in raw of what
// gave decoded[i] (a whole reference gives all of its bytes), and rawOffsets[decoded.size()] is
// raw.size().
void DecodeAttributeValue(std::string_view raw, std::string& decoded,
                          std::vector<std::size_t>& rawOffsets);

// The named reference with the longest name that text starts with, or nullptr.
const NamedReference* LongestNamedReference(std::string_view text);

}  // namespace zarvelingtop
