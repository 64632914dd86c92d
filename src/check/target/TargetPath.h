#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "target/LinkTarget.h"

namespace zarvelingtop {

// The path of the file that a browser opens for a link target with a path (as LinkTargetOf gives
// it), read in a page whose base is the folder base, on a site whose root is the folder root (both
// absolute, ending in "/"): a relative target joined to base, a site-root target joined to root
// (".." does not climb above it, as it does not above a web server's root), an absolute one as it
// stands (on Windows a drive names its own root, and "/" the root of the base's drive); and in all
// of them the "." and ".." segments removed from the text before any file system sees it. So
// "nosuchdir/../a.htm" is "a.htm" of the page's folder, whatever nosuchdir is, and one file spelled
// many ways is one path.
std::string ResolveTargetPath(const LinkTarget& target, std::string_view base,
                              std::string_view root);
// The same into path, whose memory is kept from call to call.
void ResolveTargetPath(const LinkTarget& target, std::string_view base, std::string_view root,
                       std::string& path);

// Read as HTML: the path of the file that a server serves for such a target, when the site root
// (root) is served at basePath on its host (from "/" to "/"). The server resolves a relative
// target in a page below the site root against the page's address, so ".." climbs no higher than
// the host's root; a site-root target is that address's path; and either names the file below
// the site root when its path begins with basePath ("/docs/x.html", or "/docs" for the site root
// itself, with the base path /docs/). Nothing when it does not: another site on the same host.
// Other targets, and a relative one in a page outside the site root, resolve as
// ResolveTargetPath resolves them.
std::optional<std::string> ResolveServedPath(const LinkTarget& target, std::string_view base,
                                             std::string_view root, std::string_view basePath);

// The relative link from a page in folder (absolute, ending in "/") to path (absolute), both
// written with "/": "../img/x.png" from /site/sub/ to /site/img/x.png. Path itself when they
// share no root (on Windows another drive or share).
std::string RelativePath(std::string_view folder, std::string_view path);

// Removes the "." and ".." segments of a path as a browser does with a URL's path: ".." takes away
// the segment before it, and above the root (on Windows a drive or share) stays at the root. A
// relative path keeps the ".." segments that have nothing before them to take away. A last segment
// "." or ".." leaves the path ending in "/", as it names a folder.
std::string RemoveDotSegments(std::string_view path);
// The same on path itself.
void RemoveDotSegmentsInPlace(std::string& path);

}  // namespace zarvelingtop
