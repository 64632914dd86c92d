#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// The path of the file that a browser opens for a link target (as LocalTargetOf gives it), read
// in a page of the folder base (absolute, ending in "/"): an absolute target as it stands, any
// other joined to base, and in both the "." and ".." segments removed from the text before any
// file system sees it. So "nosuchdir/../a.htm" is "a.htm" of the page's folder, whatever
// nosuchdir is, and one file spelled many ways is one path.
std::string ResolveTargetPath(std::string_view base, std::string_view target);

// Removes the "." and ".." segments of a path as a browser does with a URL's path: ".." takes away
// the segment before it, and above the root stays at the root. A relative path keeps the ".."
// segments that have nothing before them to take away. A last segment "." or ".." leaves the
// path ending in "/", as it names a folder.
std::string RemoveDotSegments(std::string_view path);

}  // namespace zarvelingtop
