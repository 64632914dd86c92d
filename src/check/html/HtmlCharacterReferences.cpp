#include "html/HtmlCharacterReferences.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

#include "html/HtmlByteSearch.h"
#include "util/AsciiCharacters.h"
#include "util/Utf8.h"

namespace zarvelingtop {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kLargestCodePoint = 0x10FFFF;

// What windows-1252 makes of the bytes 0x80 to 0x9F, which numeric references name in old pages;
// 0 where the number stays as it is.
constexpr std::array<char16_t, 32> kWindows1252 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

char32_t NumericReferenceCode(std::uint32_t number) {
    if (number == 0 || number > kLargestCodePoint || (number >= 0xD800 && number <= 0xDFFF)) {
        return kReplacementCharacter;
    }
    if (number >= 0x80 && number <= 0x9F && kWindows1252[number - 0x80] != 0) {
        return kWindows1252[number - 0x80];
    }
    return number;
}

// Writes raw decoded into decoded; Offsets is either a vector of raw offsets, one for each
// decoded byte, or nothing.
template <typename Offsets>
void Decode(std::string_view raw, std::string& decoded, Offsets& rawOffsets) {
    constexpr bool kOffsets = !std::is_same_v<Offsets, std::nullptr_t>;
    decoded.clear();
    if constexpr (kOffsets) {
        rawOffsets.clear();
    }
    // Everything from unitStart was given by the unit of raw that starts there.
    const auto noteUnit = [&](std::size_t unitStart) {
        if constexpr (kOffsets) {
            rawOffsets.resize(decoded.size(), unitStart);
        }
    };
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t start = at;
        const char c = raw[at];
        if (c == '\0') {
            AppendUtf8(decoded, kReplacementCharacter);
            ++at;
        } else if (c == '\r') {
            decoded += '\n';
            at += at + 1 < raw.size() && raw[at + 1] == '\n' ? 2U : 1U;
        } else if (c != '&' || at + 1 == raw.size()) {
            // A run of plain bytes maps one to one.
            const char* const bytes = raw.data();
            const auto end = static_cast<std::size_t>(
                html_byte_search::FindAnyOf<'&', '\r', '\0'>(bytes + at + 1, bytes + raw.size()) -
                bytes);
            decoded.append(raw.substr(at, end - at));
            if constexpr (kOffsets) {
                for (std::size_t offset = at; offset < end; ++offset) {
                    rawOffsets.push_back(offset);
                }
            }
            at = end;
            continue;
        } else if (raw[at + 1] == '#') {
            std::size_t digits = at + 2;
            const bool hex = digits < raw.size() && (raw[digits] == 'x' || raw[digits] == 'X');
            if (hex) {
                ++digits;
            }
            std::uint32_t number = 0;
            std::size_t end = digits;
            for (; end < raw.size(); ++end) {
                const int digit =
                    hex ? HexDigitValue(raw[end]) : (IsAsciiDigit(raw[end]) ? raw[end] - '0' : -1);
                if (digit < 0) {
                    break;
                }
                // Past the largest code point the number only needs to stay past it.
                number = std::min<std::uint32_t>(
                    number * (hex ? 16U : 10U) + static_cast<std::uint32_t>(digit),
                    kLargestCodePoint + 1);
            }
            if (end == digits) {
                decoded += '&';  // no digits: not a reference
                ++at;
            } else {
                AppendUtf8(decoded, NumericReferenceCode(number));
                at = end < raw.size() && raw[end] == ';' ? end + 1 : end;
            }
        } else {
            const NamedReference* named = IsAsciiAlphanumeric(raw[at + 1])
                                              ? LongestNamedReference(raw.substr(at + 1))
                                              : nullptr;
            if (named == nullptr) {
                decoded += '&';
                ++at;
            } else {
                const std::size_t end = at + 1 + named->name.size();
                // For historical reasons, in attribute values only: href="?a=1&copy=2" keeps
                // "&copy" as it is.
                const bool kept = named->name.back() != ';' && end < raw.size() &&
                                  (raw[end] == '=' || IsAsciiAlphanumeric(raw[end]));
                decoded.append(kept ? raw.substr(at, end - at) : named->text);
                at = end;
            }
        }
        noteUnit(start);
    }
    if constexpr (kOffsets) {
        rawOffsets.push_back(raw.size());
    }
}

}  // namespace

void DecodeAttributeValue(std::string_view raw, std::string& decoded) {
    std::nullptr_t noOffsets = nullptr;
    Decode(raw, decoded, noOffsets);
}

void DecodeAttributeValue(std::string_view raw, std::string& decoded,
                          std::vector<std::size_t>& rawOffsets) {
    Decode(raw, decoded, rawOffsets);
}

const NamedReference* LongestNamedReference(std::string_view text) {
    const std::span<const NamedReference> table = NamedReferences();
    auto first = table.begin();
    auto last = table.end();
    const NamedReference* longest = nullptr;
    // The names that start with text's first k bytes are a range of the sorted table; the one
    // that is exactly those bytes, if any, comes first in it.
    for (std::size_t k = 0; k < text.size() && first != last; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        const auto byteAt = [k](const NamedReference& entry) {
            return entry.name.size() > k
                       ? static_cast<int>(static_cast<unsigned char>(entry.name[k]))
                       : -1;
        };
        first = std::partition_point(first, last,
                                     [&](const NamedReference& e) { return byteAt(e) < byte; });
        last = std::partition_point(first, last,
                                    [&](const NamedReference& e) { return byteAt(e) == byte; });
        if (first != last && first->name.size() == k + 1) {
            longest = &*first;
        }
    }
    return longest;
}

}  // namespace zarvelingtop
