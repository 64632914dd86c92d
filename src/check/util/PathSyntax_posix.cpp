/*
 * Finds the folder part and the root by "/" alone: "a/b.htm" gives 2 and 0.
 */
#include "util/PathSyntax.h"

namespace zarvelingtop {

std::size_t FolderPartLength(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::size_t RootLength(std::string_view path) {
    return path.starts_with('/') ? 1 : 0;
}

}  // namespace zarvelingtop
