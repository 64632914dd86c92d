/*
 * Joins and splits path texts at the length FolderPartLength gives, without asking the file
 * system.
 */
#include "util/Paths.h"

#include "util/PathSyntax.h"

namespace zarvelingtop {

std::string JoinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    // An empty directory has folder length 0, equal to its size, so it needs its own test to get a
    // separator.
    if (directory.empty() || FolderPartLength(directory) != directory.size()) {
        path += kPathSeparator;
    }
    path += name;
    return path;
}

std::string_view FileNameOf(std::string_view path) {
    return path.substr(FolderPartLength(path));
}

std::string_view FolderPrefixOf(std::string_view path) {
    return path.substr(0, FolderPartLength(path));
}

}  // namespace zarvelingtop
