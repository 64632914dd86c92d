/*
 * Appends JSON strings and fields to a buffer that the caller owns. AppendJsonString walks the
 * text one UTF-8 sequence at a time and reports whether each byte belonged to one; AppendTextField
 * uses that answer to decide on the _hex field.
 */
#include "JsonText.h"

#include <algorithm>

#include "Utf8Text.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void AppendHex(std::string& out, unsigned char byte) {
    out += kHexDigits[byte >> 4];
    out += kHexDigits[byte & 0xF];
}

// The escape of a control character, given by its code point (C0, DEL or C1).
void AppendControlEscape(std::string& out, unsigned code) {
    switch (code) {
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\u00";
            AppendHex(out, static_cast<unsigned char>(code));
    }
}

}  // namespace

bool AppendJsonString(std::string& out, std::string_view text) {
    bool valid = true;
    out += '"';
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 0 && lead >= 0x80) {
            out += kReplacementCharacter;
            valid = false;
            // Goes on by a single byte, so that a good character right after the bad byte is kept:
            // C3 41 gives U+FFFD and then A.
            ++at;
            continue;
        }
        const std::string_view character = text.substr(at, std::max<std::size_t>(length, 1));
        at += character.size();
        if (IsControlCharacter(character)) {
            // In UTF-8 a C1 control is C2 and then its own code point, so the last byte is enough:
            // C2 85 is U+0085.
            AppendControlEscape(out, static_cast<unsigned char>(character.back()));
        } else if (lead == '"' || lead == '\\') {
            out += '\\';
            out += static_cast<char>(lead);
        } else {
            out += character;
        }
    }
    out += '"';
    return valid;
}

void AppendTextField(std::string& out, std::string_view key, std::string_view text) {
    out += '"';
    // The key goes out unescaped, so it must hold no quote, backslash or control character.
    out += key;
    out += "\":";
    if (AppendJsonString(out, text)) {
        return;
    }
    out += ",\"";
    out += key;
    out += "_hex\":\"";
    for (const char c : text) {
        AppendHex(out, static_cast<unsigned char>(c));
    }
    out += '"';
}

}  // namespace zarvelingtop::cli
