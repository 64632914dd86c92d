#include "util/PathSyntax.h"

#include <algorithm>

#include "util/AsciiCharacters.h"

namespace zarvelingtop {

namespace {

// "C:" at the start of a path, however it goes on.
bool BeginsWithDrive(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' && IsAsciiLetter(path[0]);
}

// The length of "//server/share/" at the start of path ("//server/share" when nothing follows).
std::size_t ShareRootLength(std::string_view path) {
    const std::size_t serverEnd = std::min(path.find('/', 2), path.size());
    if (serverEnd == path.size()) {
        return path.size();
    }
    const std::size_t shareEnd = path.find('/', serverEnd + 1);
    return shareEnd == std::string_view::npos ? path.size() : shareEnd + 1;
}

}  // namespace

std::size_t FolderPartLength(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string_view::npos) {
        return separator + 1;
    }
    return BeginsWithDrive(path) ? 2 : 0;
}

std::size_t RootLength(std::string_view path) {
    if (BeginsWithDrive(path)) {
        if (path.size() == 2) {
            return 2;
        }
        return path[2] == '/' ? 3 : 0;
    }
    if (path.starts_with("//")) {
        return ShareRootLength(path);
    }
    return path.starts_with('/') ? 1 : 0;
}

}  // namespace zarvelingtop
