#pragma once

#include <algorithm>
#include <string_view>

namespace zarvelingtop {

// Case rules of the page bytes: only the letters a to z and A to Z have a case; every other byte,
// including those of multi-byte characters, stays as it is, so a text keeps its length.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether text is lower, starts with it or ends with it, in any case of its letters; lower is
// written in lower case.
constexpr bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() == lower.size() &&
           std::equal(lower.begin(), lower.end(), text.begin(),
                      [](char l, char c) { return LowerAscii(c) == l; });
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() && EqualsIgnoringCase(text.substr(0, lower.size()), lower);
}

constexpr bool EndsWithIgnoringCase(std::string_view text, std::string_view lower) {
    return text.size() >= lower.size() &&
           EqualsIgnoringCase(text.substr(text.size() - lower.size()), lower);
}

}  // namespace zarvelingtop
