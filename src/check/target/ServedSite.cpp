/*
 * Brings addresses and base paths to one form, a lowered host and a decoded folder path from "/"
 * to "/", so that plain equality and prefix tests can compare them. SiteAddressOf splits an
 * address and hands the parts to SiteHostOf and FolderPath; BasePathOf goes through FolderPath
 * too, and PathBelow relies on the closing "/" it gives. No state is kept between calls.
 */
#include "target/ServedSite.h"

#include <algorithm>

#include "target/LinkTarget.h"
#include "target/TargetPath.h"
#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"

namespace zarvelingtop {

namespace {

// A decoded path written from "/" to "/", without "." and "..".
std::string FolderPath(std::string_view path) {
    std::string folder = "/";
    folder += path.substr(path.starts_with('/') ? 1 : 0);
    // Decoding comes first, so that an escaped ".." counts as a segment too: "/a/%2E%2E/b" becomes
    // "/a/../b" and then "/b".
    folder = RemoveDotSegments(DecodePercentEscapes(folder));
    if (!folder.ends_with('/')) {
        folder += '/';
    }
    return folder;
}

}  // namespace

std::optional<SiteAddress> SiteAddressOf(std::string_view url) {
    const auto first = url.find_first_not_of(kAsciiWhitespace);
    if (first == std::string_view::npos) {
        return std::nullopt;
    }
    url = url.substr(first, url.find_last_not_of(kAsciiWhitespace) + 1 - first);
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (!StartsWithIgnoringCase(url, scheme)) {
            continue;
        }
        const std::string_view rest = url.substr(scheme.size());
        const std::size_t pathStart = std::min(rest.find('/'), rest.size());
        const std::string_view authority = rest.substr(0, pathStart);
        const std::string_view path = rest.substr(pathStart);
        if (authority.find_first_of("@?#") != std::string_view::npos ||
            path.find_first_of("?#") != std::string_view::npos) {
            return std::nullopt;
        }
        std::string host = SiteHostOf(authority);
        if (host.empty()) {
            return std::nullopt;
        }
        return SiteAddress{std::move(host), FolderPath(path)};
    }
    return std::nullopt;
}

std::string SiteHostOf(std::string_view authority) {
    // Without an "@", rfind gives npos, and adding 1 wraps to 0, which keeps the whole authority.
    authority = authority.substr(std::min(authority.rfind('@') + 1, authority.size()));
    // A port after the last ":" (an IPv6 address holds ":" in its brackets).
    const std::size_t colon = authority.rfind(':');
    // "[::1]" has its "]" after the last ":" and stays whole, while "[::1]:443" loses the port; a
    // port such as 8080 stays in the host.
    if (colon != std::string_view::npos && authority.find(']', colon) == std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port == "80" || port == "443") {
            authority = authority.substr(0, colon);
        }
    }
    std::string host(authority);
    std::transform(host.begin(), host.end(), host.begin(), LowerAscii);
    return host;
}

std::optional<std::string> BasePathOf(std::string_view path) {
    if (path.find_first_of("?#") != std::string_view::npos) {
        return std::nullopt;
    }
    return FolderPath(path);
}

std::optional<std::string> CommonAddressPath(const std::vector<SiteAddress>& addresses) {
    if (addresses.empty()) {
        return std::nullopt;
    }
    for (const SiteAddress& address : addresses) {
        if (address.path != addresses.front().path) {
            return std::nullopt;
        }
    }
    return addresses.front().path;
}

std::optional<std::string_view> PathBelow(std::string_view path, std::string_view prefix) {
    // The prefix's closing "/" keeps "/docsearch" from counting as below "/docs/". The result
    // points into path's memory, so path must outlive it.
    if (path.starts_with(prefix)) {
        return path.substr(prefix.size());
    }
    if (path.size() + 1 == prefix.size() && prefix.starts_with(path)) {
        return std::string_view();  // the folder without its "/"
    }
    return std::nullopt;
}

}  // namespace zarvelingtop
