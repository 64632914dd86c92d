#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop::cli {

// The JSON string of text, quotes included, UTF-8 with every control character escaped; a byte
// that is no part of a well-formed UTF-8 sequence becomes U+FFFD. Answers whether text is valid
// UTF-8.
bool AppendJsonString(std::string& out, std::string_view text);

// "key":"text", and beside it "key_hex":"..." (all of text's bytes in hexadecimal) when text is
// not valid UTF-8, so that nothing is lost.
void AppendTextField(std::string& out, std::string_view key, std::string_view text);

}  // namespace zarvelingtop::cli
