#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// Paths are joined as plain texts with the system's separator ("/"; "\" on Windows); a directory
// that already ends with a separator, or that is a drive alone ("C:" on Windows, its current
// folder), gets none.
std::string JoinPath(std::string_view directory, std::string_view name);

// The last component of a path: the file name without its directory.
std::string_view FileNameOf(std::string_view path);

// The page's folder as a prefix for its relative links: everything up to and including the last
// separator ("site/" for "site/index.htm", "/" for "/index.htm"; on Windows also "C:" for
// "C:index.htm").
std::string_view FolderPrefixOf(std::string_view path);

}  // namespace zarvelingtop
