#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// Paths are joined as plain texts with "/"; a directory that already ends with "/" gets no second
// one.
std::string JoinPath(std::string_view directory, std::string_view name);

// The last component of a path: the file name without its directory.
std::string_view FileNameOf(std::string_view path);

// The page's folder as a prefix for its relative links: everything up to and including the last
// "/" ("site/" for "site/index.htm", "/" for "/index.htm").
std::string_view FolderPrefixOf(std::string_view path);

}  // namespace zarvelingtop
