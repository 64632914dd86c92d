/*
 * Decides which addresses may go to the desktop. A web address passes through checks that build on
 * each other: first the characters of the whole text, then the scheme, then the host and port cut
 * out of it. A contact address is not judged but encoded into a mailto address.
 */
#include "Addresses.h"

#include <cstddef>

#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"
#include "util/PercentEncoding.h"

namespace face {
namespace {

using zarvelingtop::EqualsIgnoringCase;
using zarvelingtop::IsAsciiAlphanumeric;
using zarvelingtop::IsAsciiDigit;
using zarvelingtop::IsAsciiHexDigit;

bool IsUnreserved(char c) {
    return IsAsciiAlphanumeric(c) || std::string_view("-._~").find(c) != std::string_view::npos;
}

bool IsSubDelimiter(char c) {
    return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos;
}

// Every character a URL holds as it stands, and "%" only before two hex digits.
bool HoldsOnlyUrlCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // The two digits must lie inside the text, so "%4" at the very end fails. After a good
            // escape the index skips both digits.
            if (i + 2 >= text.size() || !IsAsciiHexDigit(text[i + 1]) ||
                !IsAsciiHexDigit(text[i + 2])) {
                return false;
            }
            i += 2;
        } else if (!IsUnreserved(c) && !IsSubDelimiter(c) &&
                   std::string_view(":/?#[]@").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// A host name, or an address in brackets, with an optional port of digits after it.
bool IsHostAndPort(std::string_view authority) {
    std::string_view host = authority;
    std::string_view port;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        // A bracket that is never closed, or the empty "[]", holds no address.
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        // The port keeps its leading colon in both branches, which is why the digit check at the
        // end starts at index 1.
        port = host.substr(close + 1);
        host = host.substr(1, close - 1);
        if (!port.empty() && port.front() != ':') {
            return false;
        }
        for (const char c : host) {
            if (!IsAsciiHexDigit(c) && c != ':' && c != '.') {
                return false;
            }
        }
    } else {
        // Splitting at the first colon leaves a second one in the port, where it fails as no
        // digit: "a:1:2" gives the port ":1:2".
        const std::size_t colon = host.find(':');
        if (colon != std::string_view::npos) {
            port = host.substr(colon);
            host = host.substr(0, colon);
        }
        if (host.empty()) {
            return false;
        }
        for (const char c : host) {
            // A "%" needs no look at its digits here, because IsWebAddress has already run
            // HoldsOnlyUrlCharacters over the whole text.
            if (!IsUnreserved(c) && !IsSubDelimiter(c) && c != '%') {
                return false;
            }
        }
    }
    // A missing port and a bare colon both pass, as the loop then has nothing to check.
    for (std::size_t i = 1; i < port.size(); ++i) {
        if (!IsAsciiDigit(port[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsWebAddress(std::string_view text) {
    if (!HoldsOnlyUrlCharacters(text)) {
        return false;
    }
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || (!EqualsIgnoringCase(text.substr(0, colon), "http") &&
                                            !EqualsIgnoringCase(text.substr(0, colon), "https"))) {
        return false;
    }
    const std::string_view rest = text.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return false;
    }
    std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    return IsHostAndPort(authority);
}

std::string MailtoAddress(std::string_view contactAddress) {
    std::string address = "mailto:";
    zarvelingtop::AppendPercentEncoded(address, contactAddress, [](char c) {
        return IsAsciiAlphanumeric(c) ||
               std::string_view("@.-_+").find(c) != std::string_view::npos;
    });
    return address;
}

}  // namespace face
