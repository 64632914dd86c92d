#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "util/IoError.h"
#include "util/PathType.h"
#include "util/ShortPath_posix.h"

namespace zarvelingtop {

namespace {

// The failures that say what is (not) at the path, as against those of the system itself.
bool SaysNothingIsThere(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
        case ENAMETOOLONG:  // of one name: no folder holds it
        case ELOOP:
        case EACCES:
            return true;
        default:
            return false;
    }
}

}  // namespace

PathType TypeOfPath(std::string_view path, LastLink last) {
    const ShortPath shortPath(path);
    int error = shortPath.error();
    struct stat status {};
    if (error == 0 && fstatat(shortPath.folder(), shortPath.rest(), &status,
                              last == LastLink::Kept ? AT_SYMLINK_NOFOLLOW : 0) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (SaysNothingIsThere(error)) {
            return PathType::Missing;
        }
        throw IoError::FromErrno(kCannotCheckPath, std::string(path), error);
    }
    if (S_ISREG(status.st_mode)) {
        return PathType::Regular;
    }
    return S_ISDIR(status.st_mode) ? PathType::Folder : PathType::Other;
}

}  // namespace zarvelingtop
