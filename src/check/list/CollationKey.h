#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// Appends to keys the key of text in the process's collation (LC_COLLATE, not the C locale),
// without regard to the case of its letters: the byte order of two keys is the order of their
// texts. On POSIX the text is read in the locale's encoding (LC_CTYPE); on Windows it is UTF-8.
void AppendCollationKey(std::string_view text, std::string& keys);

}  // namespace zarvelingtop
