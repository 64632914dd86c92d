#include "list/PagePattern.h"

#include <cstdint>

namespace zarvelingtop {

namespace {

// Whether text[at] is one of the set that pattern holds from open (its "[") on; past answers
// where the set ends, or npos when no "]" closes it (then "[" is a plain character).
bool InSet(std::string_view pattern, std::size_t open, char c, std::size_t& past) {
    std::size_t at = open + 1;
    const bool negated = at < pattern.size() && (pattern[at] == '!' || pattern[at] == '^');
    if (negated) {
        ++at;
    }
    bool found = false;
    for (bool first = true; at < pattern.size(); first = false) {
        if (pattern[at] == ']' && !first) {
            past = at + 1;
            return found != negated;
        }
        char low = pattern[at];
        if (low == '\\' && at + 1 < pattern.size()) {
            low = pattern[++at];
        }
        char high = low;
        if (at + 2 < pattern.size() && pattern[at + 1] == '-' && pattern[at + 2] != ']') {
            at += 2;
            high = pattern[at];
            if (high == '\\' && at + 1 < pattern.size()) {
                high = pattern[++at];
            }
        }
        const auto byte = static_cast<unsigned char>(c);
        found = found || (byte >= static_cast<unsigned char>(low) &&
                          byte <= static_cast<unsigned char>(high));
        ++at;
    }
    past = std::string_view::npos;
    return false;
}

// How a pattern's rest fares against a text's rest. A star that has tried the rest of the
// pattern from every place it may reach tells the stars before it what they need not try:
// beyond the end of the text (AbortAll) no star gets further, and beyond a "/" (AbortToFolders)
// only a "**" does. So no place of the text is tried twice for one star, and a pattern of many
// stars takes the pattern's length times the text's, not a power of the text's length.
enum class Glob : std::uint8_t { Match, NoMatch, AbortToFolders, AbortAll };

// Whether all of text matches pattern; "/" is matched only by itself and by "**".
Glob Match(std::string_view pattern, std::string_view text) {
    std::size_t p = 0;
    std::size_t t = 0;
    while (p < pattern.size()) {
        const bool componentStart = p == 0 || pattern[p - 1] == '/';
        if (componentStart && pattern.compare(p, 2, "**") == 0 &&
            (p + 2 == pattern.size() || pattern[p + 2] == '/')) {
            if (p + 2 == pattern.size()) {
                return Glob::Match;
            }
            // Any number of whole folders, none included.
            const std::string_view rest = pattern.substr(p + 3);
            for (std::size_t from = t;;) {
                const Glob result = Match(rest, text.substr(from));
                if (result == Glob::Match || result == Glob::AbortAll) {
                    return result;
                }
                from = text.find('/', from);
                if (from == std::string_view::npos) {
                    return Glob::AbortAll;
                }
                ++from;
            }
        }
        const char c = pattern[p];
        if (c == '*') {
            while (p < pattern.size() && pattern[p] == '*') {
                ++p;
            }
            const std::string_view rest = pattern.substr(p);
            for (std::size_t from = t;; ++from) {
                const Glob result = Match(rest, text.substr(from));
                if (result != Glob::NoMatch) {
                    return result;
                }
                if (from == text.size()) {
                    return Glob::AbortAll;
                }
                if (text[from] == '/') {
                    return Glob::AbortToFolders;
                }
            }
        }
        if (t == text.size()) {
            return Glob::AbortAll;
        }
        if (c == '?') {
            if (text[t] == '/') {
                return Glob::NoMatch;
            }
        } else if (c == '[') {
            std::size_t past = 0;
            const bool in = text[t] != '/' && InSet(pattern, p, text[t], past);
            if (past != std::string_view::npos) {
                if (!in) {
                    return Glob::NoMatch;
                }
                p = past;
                ++t;
                continue;
            }
            if (text[t] != '[') {
                return Glob::NoMatch;
            }
        } else {
            const char plain = c == '\\' && p + 1 < pattern.size() ? pattern[++p] : c;
            if (text[t] != plain) {
                return Glob::NoMatch;
            }
        }
        ++p;
        ++t;
    }
    return t == text.size() ? Glob::Match : Glob::NoMatch;
}

}  // namespace

PagePattern::PagePattern(std::string_view pattern) {
    if (pattern.ends_with('/')) {
        foldersOnly_ = true;
        pattern.remove_suffix(1);
    }
    if (pattern.starts_with('/')) {
        anchored_ = true;
        pattern.remove_prefix(1);
    }
    anchored_ = anchored_ || pattern.find('/') != std::string_view::npos;
    pattern_ = pattern;
}

bool PagePattern::Matches(std::string_view path) const {
    // Each folder above the page, then the page itself: by its name alone, or by its path.
    for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
        const bool page = end == std::string_view::npos;
        if (page && foldersOnly_) {
            return false;
        }
        const std::string_view upTo = path.substr(0, page ? path.size() : end);
        const std::size_t nameStart = upTo.rfind('/') + 1;
        if (Match(pattern_, anchored_ ? upTo : upTo.substr(nameStart)) == Glob::Match) {
            return true;
        }
        if (page) {
            return false;
        }
    }
}

}  // namespace zarvelingtop
