#include "list/CollationKey.h"

#include <cwchar>
#include <cwctype>

#include "util/WideText.h"

namespace zarvelingtop {

// The C runtime's collation works on UTF-16: its narrow functions know only the code pages of the
// user's locale, never UTF-8. Its wide key holds a number in each wchar_t; written high byte
// first, they keep their order as bytes.
void AppendCollationKey(std::string_view text, std::string& keys) {
    std::wstring folded = WideFromUtf8(text);
    for (wchar_t& c : folded) {
        c = static_cast<wchar_t>(std::towlower(c));
    }
    std::wstring key(std::wcsxfrm(nullptr, folded.c_str(), 0) + 1, L'\0');
    key.resize(std::wcsxfrm(key.data(), folded.c_str(), key.size()));
    for (const wchar_t c : key) {
        keys += static_cast<char>(static_cast<unsigned>(c) >> 8);
        keys += static_cast<char>(c & 0xFF);
    }
}

}  // namespace zarvelingtop
