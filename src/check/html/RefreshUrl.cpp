/*
 * Walks once through a refresh's content with a single position, past the time, the separator and
 * an optional "url=" and quote, and answers the URL as an offset and size into that same content.
 * For "5; url=next.html" that is start 7 and size 9.
 */
#include "html/RefreshUrl.h"

#include <algorithm>

#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"

namespace zarvelingtop {

std::optional<RefreshUrl> ParseRefreshUrl(std::string_view content) {
    std::size_t at = 0;
    const auto skipWhitespace = [&] {
        while (at < content.size() && IsAsciiWhitespace(content[at])) {
            ++at;
        }
    };
    const auto isAt = [&](char lower) {
        return at < content.size() && LowerAscii(content[at]) == lower;
    };
    skipWhitespace();
    const std::size_t timeStart = at;
    while (at < content.size() && IsAsciiDigit(content[at])) {
        ++at;
    }
    if (at == timeStart && !isAt('.')) {
        return std::nullopt;
    }
    // The rest of the time is passed over unchecked, so "5.5.3" is accepted too.
    while (at < content.size() && (IsAsciiDigit(content[at]) || content[at] == '.')) {
        ++at;
    }
    if (at < content.size()) {
        if (!isAt(';') && !isAt(',') && !IsAsciiWhitespace(content[at])) {
            return std::nullopt;
        }
        skipWhitespace();
        // Just one separator is passed: in "5;;a" the URL is ";a".
        if (isAt(';') || isAt(',')) {
            ++at;
        }
        skipWhitespace();
    }
    if (at == content.size()) {
        return std::nullopt;  // the page itself
    }
    // Stays here if "url=" breaks off, although at has moved on: "5; urn:x" matches "u" and "r",
    // and its URL is still "urn:x".
    std::size_t urlStart = at;
    char quote = '\0';
    // "url=" may come before the URL; where it breaks off, what stands there is the URL.
    const auto passUrlEquals = [&] {
        for (const char letter : {'u', 'r', 'l'}) {
            if (!isAt(letter)) {
                return false;
            }
            ++at;
        }
        skipWhitespace();
        if (!isAt('=')) {
            return false;
        }
        ++at;
        skipWhitespace();
        return true;
    };
    if (isAt('u')) {
        if (passUrlEquals()) {
            if (isAt('\'') || isAt('"')) {
                quote = content[at++];
            }
            urlStart = at;
        }
    } else if (isAt('\'') || isAt('"')) {
        quote = content[at++];
        urlStart = at;
    }
    std::size_t urlEnd = content.size();
    if (quote != '\0') {
        // Without a closing quote find gives npos, and the minimum keeps the content's end.
        // Whatever follows a closing quote is dropped.
        urlEnd = std::min(content.find(quote, urlStart), urlEnd);
    }
    // A URL's parser drops the blanks and control characters at its end.
    while (urlEnd > urlStart && IsControlOrBlank(content[urlEnd - 1])) {
        --urlEnd;
    }
    if (urlEnd == urlStart) {
        return std::nullopt;
    }
    return RefreshUrl{urlStart, urlEnd - urlStart};
}

}  // namespace zarvelingtop
