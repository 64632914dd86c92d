/*
 * Escapes text for XML in one pass over the bytes. Utf8SequenceLength decides at each position
 * whether to copy a whole multi-byte sequence or to handle a single byte. Output is appended to
 * the string given, so a caller can build up a document piece by piece.
 */
#include "XmlText.h"

#include "Utf8Text.h"

namespace zarvelingtop::cli {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

}  // namespace

void AppendXmlText(std::string& out, std::string_view text, bool inAttribute) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(at));
        const auto lead = static_cast<unsigned char>(text[at]);
        // A length of 0 covers plain ASCII as well as broken bytes, since Utf8SequenceLength
        // recognises only sequences of two to four bytes. ASCII therefore goes on to the switch
        // below.
        if (length == 0) {
            ++at;
            if (lead >= 0x80 || (lead < ' ' && lead != '\t' && lead != '\n' && lead != '\r')) {
                out += kReplacementCharacter;
                continue;
            }
            switch (lead) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&apos;";
                    break;
                case '\t':
                case '\n':
                case '\r':
                    if (inAttribute) {
                        // The byte is promoted to int, so to_string gives its number: a tab
                        // becomes "&#9;", a line feed "&#10;".
                        out += "&#" + std::to_string(lead) + ';';
                    } else {
                        out += static_cast<char>(lead);
                    }
                    break;
                default:
                    out += static_cast<char>(lead);
            }
            continue;
        }
        const std::string_view sequence = text.substr(at, length);
        at += length;
        // U+FFFE and U+FFFF, EF BF BE and EF BF BF.
        const bool noCharacter = sequence.size() == 3 && sequence[0] == '\xEF' &&
                                 sequence[1] == '\xBF' &&
                                 (sequence[2] == '\xBE' || sequence[2] == '\xBF');
        out += noCharacter ? kReplacementCharacter : sequence;
    }
}

}  // namespace zarvelingtop::cli
