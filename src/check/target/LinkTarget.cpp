#include "target/LinkTarget.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "target/TargetPath.h"
#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"
#include "util/Utf8.h"

namespace zarvelingtop {

namespace {

bool ContainsUpperCased(std::string_view text, std::string_view upperNeedle) {
    const auto found = std::search(text.begin(), text.end(), upperNeedle.begin(), upperNeedle.end(),
                                   [](char a, char b) { return UpperAscii(a) == b; });
    return found != text.end();
}

// The code point of a numeric reference body ("#65", "#x41"), or nothing when it is not one that
// names a character.
std::optional<std::uint32_t> NumericReference(std::string_view body) {
    if (body.size() < 2 || body[0] != '#') {
        return std::nullopt;
    }
    const bool hex = body[1] == 'x' || body[1] == 'X';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t code = 0;
    for (const char c : digits) {
        const int digit = hex ? HexDigitValue(c) : (IsAsciiDigit(c) ? c - '0' : -1);
        if (digit < 0) {
            return std::nullopt;
        }
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return std::nullopt;
    }
    return code;
}

constexpr std::size_t kLongestReferenceBody = 10;

// Decodes &amp; &lt; &gt; &quot; &apos; &#N; and &#xH;. Anything else that starts with "&" stays
// as written.
std::string DecodeCharacterReferences(std::string_view value) {
    static constexpr std::array<std::pair<std::string_view, char>, 5> kNamed = {
        {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}}};
    std::string out;
    out.reserve(value.size());
    std::size_t i = 0;
    while (i < value.size()) {
        // No body that decodes is longer than "#x" and eight digits; looking no further for its
        // ";" keeps a value full of "&" from costing a search to its end for every one.
        const std::size_t semicolon =
            value[i] == '&' ? value.substr(0, i + 2 + kLongestReferenceBody).find(';', i + 1)
                            : std::string_view::npos;
        if (semicolon != std::string_view::npos) {
            const std::string_view body = value.substr(i + 1, semicolon - i - 1);
            const auto named = std::find_if(kNamed.begin(), kNamed.end(),
                                            [&](const auto& entry) { return entry.first == body; });
            if (named != kNamed.end()) {
                out += named->second;
                i = semicolon + 1;
                continue;
            }
            if (const auto code = NumericReference(body)) {
                AppendUtf8(out, *code);
                i = semicolon + 1;
                continue;
            }
        }
        out += value[i++];
    }
    return out;
}

// The length of the URL scheme that the text begins with ("mailto" in "mailto:x"), or 0. A single
// letter before the colon is a drive letter, not a scheme.
std::size_t SchemeLength(std::string_view text) {
    if (text.empty() || !IsAsciiLetter(text[0])) {
        return 0;
    }
    std::size_t i = 1;
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsAsciiDigit(text[i]) || text[i] == '+' ||
                               text[i] == '-' || text[i] == '.')) {
        ++i;
    }
    return (i >= 2 && i < text.size() && text[i] == ':') ? i : 0;
}

// The path part of a file URL after "file:", or nothing when it names a file on another host.
std::optional<std::string> FileUrlPath(std::string_view rest) {
    if (!rest.starts_with("//")) {
        return std::string(rest);
    }
    const std::size_t pathStart = rest.find('/', 2);
    const std::string_view host = rest.substr(
        2, pathStart == std::string_view::npos ? std::string_view::npos : pathStart - 2);
    if (pathStart == std::string_view::npos ||
        !(host.empty() || EqualsIgnoringCase(host, "localhost"))) {
        return std::nullopt;
    }
    return std::string(rest.substr(pathStart));
}

// A browser reads an attribute's URL without the blanks and control bytes around it, and without
// the tabs and line breaks inside it (they are taken for an editor's wrapping of a long value). The
// plain rule drops only the blanks around a value.
void DropUrlBlanks(std::string& text, LinkReading reading) {
    const auto around = reading != LinkReading::Plain ? IsControlOrBlank : IsAsciiWhitespace;
    const auto first = std::find_if_not(text.begin(), text.end(), around);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), around).base();
    if (first >= last) {
        text.clear();
        return;
    }
    text.erase(last, text.end());
    text.erase(text.begin(), first);
    std::erase_if(text, [](char c) { return c == '\t' || c == '\n' || c == '\r'; });
}

// Where the authority of an address of the web begins in target (after "http://", "https://" or
// a leading "//"), or 0 when it is none.
std::size_t AuthorityStart(std::string_view target) {
    if (target.starts_with("//")) {
        return 2;
    }
    const std::size_t scheme = SchemeLength(target);
    const std::string_view name = target.substr(0, scheme);
    if ((EqualsIgnoringCase(name, "http") || EqualsIgnoringCase(name, "https")) &&
        target.substr(scheme + 1).starts_with("//")) {
        return scheme + 3;
    }
    return 0;
}

// The site-root path of a link to the host of some of the site's addresses, its path decoded: the
// base path and what follows the address it lies below; another site's below none of them.
LinkTarget SiteAddressTarget(const ServedSite& site, std::string_view host, std::string_view path,
                             std::optional<std::string> fragment) {
    const std::string clean = RemoveDotSegments(path);
    for (const SiteAddress& address : site.addresses) {
        if (address.host != host) {
            continue;
        }
        if (const auto below = PathBelow(clean, address.path)) {
            return {LinkTarget::Kind::SiteRoot, site.basePath + std::string(*below),
                    std::move(fragment)};
        }
    }
    return {LinkTarget::Kind::OtherSite, {}, {}};
}

}  // namespace

std::string DecodePercentEscapes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 &&
            HexDigitValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::optional<TargetAsWritten> TargetAsWrittenOf(std::string_view value, LinkReading reading) {
    // The bytes that some step of LinkTargetOf reads: blanks and controls dropped, a scheme's
    // colon, references, fragments and queries, escapes, backslashes.
    static constexpr std::array<bool, 256> kRead = [] {
        std::array<bool, 256> read{};
        for (std::size_t c = 0; c <= ' '; ++c) {
            read[c] = true;
        }
        for (const char c : std::string_view(":&#?%\\")) {
            read[static_cast<unsigned char>(c)] = true;
        }
        return read;
    }();
    // Without a branch a byte, the loop costs a few instructions for each.
    bool read = false;
    for (const char c : value) {
        read |= kRead[static_cast<unsigned char>(c)];
    }
    const std::size_t pathSize = std::min(value.find('#'), value.size());
    // Only the one "#" may be among them.
    if (read && (pathSize == value.size() || value.find('#', pathSize + 1) != value.npos ||
                 std::any_of(value.begin(), value.end(), [](char c) {
                     return c != '#' && kRead[static_cast<unsigned char>(c)];
                 }))) {
        return std::nullopt;
    }
    const std::string_view path = value.substr(0, pathSize);
    if (path.empty() || path.starts_with("//") ||
        (reading == LinkReading::Plain && path.find('.') == path.npos)) {
        return std::nullopt;
    }
    if (!path.starts_with('/')) {
        return TargetAsWritten{LinkTarget::Kind::Relative, pathSize};
    }
    return TargetAsWritten{
        reading != LinkReading::Plain ? LinkTarget::Kind::SiteRoot : LinkTarget::Kind::Absolute,
        pathSize};
}

LinkTarget LinkTargetOf(std::string_view value, LinkReading reading, const ServedSite* site) {
    using Kind = LinkTarget::Kind;
    if (const std::optional<TargetAsWritten> written = TargetAsWrittenOf(value, reading)) {
        LinkTarget target{written->kind, std::string(value.substr(0, written->pathSize))};
        if (written->pathSize < value.size()) {
            target.fragment = std::string(value.substr(written->pathSize + 1));
        }
        return target;
    }
    std::string target;
    if (reading == LinkReading::Plain) {
        // Most values hold no colon, and so no address of the web or of mail.
        const bool colon = value.find(':') != std::string_view::npos;
        if ((colon &&
             (ContainsUpperCased(value, "HTTP:") || ContainsUpperCased(value, "MAILTO:"))) ||
            value.find('.') == std::string_view::npos) {
            return {};
        }
        // Most values hold neither references nor escapes, and need no decoding pass.
        target = value.find('&') == std::string_view::npos ? std::string(value)
                                                           : DecodeCharacterReferences(value);
    } else {
        target = value;
    }
    DropUrlBlanks(target, reading);
    // The fragment as a browser's URL holds it: the "\\" that becomes "/" in a path stays in it.
    std::optional<std::string> fragment;
    if (const std::size_t hash = target.find('#'); hash != std::string::npos) {
        fragment = target.substr(hash + 1);
    }
    // A browser reads "\\" as "/" before it looks for a host, so "\\\\server\\share" is a
    // network path like "//server/share".
    std::replace(target.begin(), target.end(), '\\', '/');
    const bool siteAddresses =
        reading != LinkReading::Plain && site != nullptr && !site->addresses.empty();
    std::string host;  // of a link to one of the site's addresses
    if (siteAddresses) {
        const std::size_t authority = AuthorityStart(target);
        if (authority != 0) {
            const std::size_t authorityEnd =
                std::min(target.find_first_of("/?#", authority), target.size());
            host = SiteHostOf(std::string_view(target).substr(authority, authorityEnd - authority));
            if (std::none_of(site->addresses.begin(), site->addresses.end(),
                             [&](const SiteAddress& address) { return address.host == host; })) {
                return {};
            }
            target.erase(0, authorityEnd);
        }
    }
    if (target.starts_with("//")) {
        return {};
    }
    bool fileUrl = false;
    if (const std::size_t scheme = host.empty() ? SchemeLength(target) : 0) {
        if (!EqualsIgnoringCase(std::string_view(target).substr(0, scheme), "file")) {
            return {};
        }
        auto path = FileUrlPath(std::string_view(target).substr(scheme + 1));
        if (!path) {
            return {};
        }
        target = std::move(*path);
        fileUrl = true;
    }
    target.erase(std::min(target.find_first_of("#?"), target.size()));
    if (!host.empty() && target.empty()) {
        target = "/";  // an address's path is never empty
    }
    if (target.empty()) {
        return {Kind::ThisPage, {}, std::move(fragment)};
    }
    // Read as HTML, the URL parser tells a root path by its first character, before any escape
    // is decoded; the plain rule has always asked the decoded path.
    Kind kind = Kind::Relative;
    if (reading != LinkReading::Plain && target.starts_with('/')) {
        kind = fileUrl ? Kind::Absolute : Kind::SiteRoot;
    }
    if (target.find('%') != std::string::npos) {
        target = DecodePercentEscapes(target);
        // An escaped "\\" is still a separator to the file system of the page's author.
        std::replace(target.begin(), target.end(), '\\', '/');
    }
    if (reading == LinkReading::Plain && target.starts_with('/')) {
        kind = Kind::Absolute;
    }
    if (!host.empty()) {
        return SiteAddressTarget(*site, host, target, std::move(fragment));
    }
    return {kind, std::move(target), std::move(fragment)};
}

}  // namespace zarvelingtop
