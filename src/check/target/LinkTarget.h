#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zarvelingtop {

// The local file that a link value names, as a path to test (relative paths are relative to the
// page's folder), or nothing when the value is not to be tested: web and mail addresses, other
// non-file addresses, values without a dot, and references to the page itself.
//
// Character references are decoded first, as a browser reads an attribute; then the "#" fragment
// or "?" query is cut off, %XX escapes are decoded and "\" is read as "/".
std::optional<std::string> LocalTargetOf(std::string_view value);

}  // namespace zarvelingtop
