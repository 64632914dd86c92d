#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop::cli {

// Appends text as XML 1.0 holds it, in UTF-8: "&", "<", ">" and the quotes as references; in an
// attribute (inAttribute) also tab, LF and CR, which a parser would otherwise read as blanks. A
// character that XML cannot hold (C0 controls, U+FFFE, U+FFFF) and each byte that is no part of
// a well-formed UTF-8 sequence becomes U+FFFD.
void AppendXmlText(std::string& out, std::string_view text, bool inAttribute);

}  // namespace zarvelingtop::cli
