#pragma once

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

// Removes the "." and ".." segments of a path as a browser does with a URL's path: ".." takes away
// the segment before it, and above the root (on Windows a drive or share) stays at the root. A
// relative path keeps the ".." segments that have nothing before them to take away. A last segment
// "." or ".." leaves the path ending in "/", as it names a folder.
std::string RemoveDotSegments(std::string_view path);

}  // namespace zarvelingtop
