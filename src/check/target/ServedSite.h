#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// One address that the site is served at: with https://example.org/docs/, a link to
// https://example.org/docs/install.html is a link to the site root's install.html.
struct SiteAddress {
    std::string host;  // its letters lowered, without a port of 80 or 443
    std::string path;  // where the site root is on that host: decoded, from "/" to "/"

    friend bool operator==(const SiteAddress&, const SiteAddress&) = default;
};

// How the site is served, where a server answers otherwise than a folder does. Only the HTML
// reading follows it; with nothing set (the default) it changes nothing.
struct ServedSite {
    // Absolute links (http:, https:, or "//" alone) to one of these are links into the site.
    std::vector<SiteAddress> addresses;
    // The path on its host that the site root is served at, from "/" to "/": a root path that
    // begins with it ("/docs/x.html" for "/docs/") names the file below the site root, and one
    // that does not names another site on the same host.
    std::string basePath = "/";
    // What a server adds to a path that names no file, in turn (".html", ".htm"), to find the
    // file it serves: clean URLs. None: a server that serves files by their names alone.
    std::vector<std::string> cleanUrlExtensions;

    // The extensions that clean URLs try when none are named.
    static constexpr std::string_view kCleanUrlExtensions[] = {".html", ".htm"};
};

// The address of a site as a user gives it ("https://example.org/docs", with or without the "/"
// at its end), or nothing when it is no http: or https: address with a host. A query or fragment
// of its own makes it none either.
std::optional<SiteAddress> SiteAddressOf(std::string_view url);

// The host of an address's authority ("User@Example.org:443" gives "example.org"), as
// SiteAddress holds it.
std::string SiteHostOf(std::string_view authority);

// A base path as a user gives it ("/docs/", "/docs", "docs"), written from "/" to "/", with its
// %XX escapes decoded and its "." and ".." segments removed; nothing when it holds a "?" or "#".
std::optional<std::string> BasePathOf(std::string_view path);

// The addresses' paths, when they all have the same one: what the base path is when none is given.
std::optional<std::string> CommonAddressPath(const std::vector<SiteAddress>& addresses);

// A path (decoded, "." and ".." removed, beginning with "/") below prefix (a folder's path, from
// "/" to "/"): what follows the prefix, empty for the prefix with or without its "/". Nothing
// when the path lies elsewhere.
std::optional<std::string_view> PathBelow(std::string_view path, std::string_view prefix);

}  // namespace zarvelingtop
