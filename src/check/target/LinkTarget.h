#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvelingtop {

// The local file that a link value names, as a path to test (relative paths are relative to the
// page's folder), or nothing when the value is not to be tested: web and mail addresses, other
// non-file addresses, values without a dot, and references to the page itself.
//
// Character references are decoded first, as a browser reads an attribute; then, as a browser's
// URL parser does, the blanks around the value and the tabs and line breaks inside it are dropped
// and "\" is read as "/" (so "\\server" is a network path like "//server"); then the "#" fragment
// or "?" query is cut off and %XX escapes are decoded. The target is relative to the page's folder
// unless it is absolute; its dot segments are for ResolveTargetPath to take away.
std::optional<std::string> LocalTargetOf(std::string_view value);

}  // namespace zarvelingtop
