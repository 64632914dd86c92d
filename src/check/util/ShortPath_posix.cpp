#include "util/ShortPath_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

namespace zarvelingtop {

namespace {

#ifdef O_PATH
// A folder opened only to go on from: no right to read it is needed, as for a path asked whole.
constexpr int kFolderOnTheWay = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kFolderOnTheWay = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

}  // namespace

ShortPath::ShortPath(std::string_view path) : folder_(AT_FDCWD) {
    // Each stretch ends in "/", so the names are resolved one after the other as in a path asked
    // whole: links followed on the way, ".." taken from the folder reached.
    while (path.size() >= PATH_MAX) {
        const std::size_t slash = path.rfind('/', PATH_MAX - 2);
        if (slash == std::string_view::npos) {
            error_ = ENAMETOOLONG;  // a name longer than any folder holds
            return;
        }
        const std::string stretch(path.substr(0, slash + 1));
        const int next = openat(folder_, stretch.c_str(), kFolderOnTheWay);
        if (next < 0) {
            error_ = errno;
            return;
        }
        if (folder_ != AT_FDCWD) {
            close(folder_);
        }
        folder_ = next;
        path.remove_prefix(slash + 1);
    }
    // A long path that ends in "/" ends in the folder opened last.
    rest_ = path.empty() && folder_ != AT_FDCWD ? std::string(".") : std::string(path);
}

ShortPath::~ShortPath() {
    if (folder_ != AT_FDCWD) {
        close(folder_);
    }
}

}  // namespace zarvelingtop
