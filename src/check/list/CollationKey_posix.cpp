#include "list/CollationKey.h"

#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace zarvelingtop {

namespace {

// The text with every letter in its lower case, as the locale's encoding reads it; bytes that are
// no character of that encoding stay as they are.
std::string Folded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    std::mbstate_t in{};
    for (std::size_t at = 0; at < text.size();) {
        // A byte below 0x80 at the start of a character is that character in every encoding a
        // locale uses here, and most names are nothing else: it needs no conversion, only the
        // locale's lower case (which in a Turkish locale is not always a byte below 0x80).
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 && std::mbsinit(&in) != 0) {
            const std::wint_t lower = std::towlower(byte);
            if (lower < 0x80) {
                folded += static_cast<char>(lower);
                ++at;
                continue;
            }
        }
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &in);
        char encoded[MB_LEN_MAX];
        std::mbstate_t out{};
        const std::size_t written =
            length == 0 || length > text.size() - at  // a NUL, or no character
                ? static_cast<std::size_t>(-1)
                : std::wcrtomb(encoded,
                               static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))),
                               &out);
        if (written == static_cast<std::size_t>(-1)) {
            in = {};
            folded += text[at++];
            continue;
        }
        folded.append(encoded, written);
        at += length;
    }
    return folded;
}

}  // namespace

void AppendCollationKey(std::string_view text, std::string& keys) {
    const std::string folded = Folded(text);
    const std::size_t at = keys.size();
    keys.resize(at + std::strxfrm(nullptr, folded.c_str(), 0) + 1);
    keys.resize(at + std::strxfrm(keys.data() + at, folded.c_str(), keys.size() - at));
}

}  // namespace zarvelingtop
