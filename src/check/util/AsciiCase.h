#pragma once

namespace zarvelingtop {

// Case rules of the page bytes: only the letters a to z and A to Z have a case; every other byte,
// including those of multi-byte characters, stays as it is, so a text keeps its length.
constexpr char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace zarvelingtop
