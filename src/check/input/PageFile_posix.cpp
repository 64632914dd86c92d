#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "input/PageFile.h"
#include "util/IoError.h"

namespace zarvelingtop {

PageFile::Folder::~Folder() {
    if (handle_ >= 0) {
        close(handle_);
    }
}

PageFile::PageFile(const std::string& path, Folder* folder) {
    // The page's name in the folder kept, opened now when it is another; where it cannot be
    // opened (one that may be searched but not read, say), the whole path from here.
    int at = AT_FDCWD;
    const char* name = path.c_str();
    if (const std::size_t slash = path.rfind('/');
        folder != nullptr && slash != std::string::npos) {
        const std::string_view folderPath(path.data(), slash + 1);
        if (folder->path_ != folderPath) {
            if (folder->handle_ >= 0) {
                close(folder->handle_);
            }
            folder->path_.assign(folderPath);
            folder->handle_ = open(folder->path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }
        if (folder->handle_ >= 0) {
            at = folder->handle_;
            name += slash + 1;
        }
    }
    // Nearly every page is a plain file, opened at once. Never blocking for a FIFO's writer, and
    // never following a link before what it leads to has been looked at: a link may lead to a
    // device, where the open alone may already do something. A device node itself only root can
    // make.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    handle_ = openat(at, name, kFlags | O_NOFOLLOW);
    if (handle_ < 0 && errno == ELOOP) {
        struct stat target {};
        if (fstatat(at, name, &target, 0) == 0 && !S_ISREG(target.st_mode)) {
            throw IoError(kCannotReadPage, path, kPageNotARegularFile);
        }
        handle_ = openat(at, name, kFlags);
    }
    if (handle_ < 0) {
        throw IoError::FromErrno(kCannotOpenPage, path, errno);
    }
    struct stat status {};
    if (fstat(handle_, &status) != 0) {
        const int error = errno;
        close(handle_);
        throw IoError::FromErrno(kCannotReadPage, path, error);
    }
    if (!S_ISREG(status.st_mode)) {
        close(handle_);
        throw IoError(kCannotReadPage, path, kPageNotARegularFile);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

std::size_t PageFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                             int& error) const {
    error = 0;
    std::size_t got = 0;
    while (got < size) {
        const ssize_t count =
            pread(handle_, buffer + got, size - got, static_cast<off_t>(offset + got));
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno != 0 ? errno : EIO;
            break;
        }
        if (count == 0) {
            break;
        }
        got += static_cast<std::size_t>(count);
    }
    return got;
}

}  // namespace zarvelingtop
