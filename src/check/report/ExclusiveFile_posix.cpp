#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "report/ExclusiveFile.h"

namespace zarvelingtop {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Whether standard output or error is the file itself, written through a descriptor of its own.
bool IsStandardStream(const struct stat& status) {
    for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
        struct stat standard {};
        if (fstat(stream, &standard) == 0 && standard.st_dev == status.st_dev &&
            standard.st_ino == status.st_ino) {
            return true;
        }
    }
    return false;
}

FileKind KindOf(const struct stat& status) {
    const mode_t type = status.st_mode & S_IFMT;
    switch (type) {
        case S_IFREG:
            if (status.st_nlink > 1) {
                return FileKind::HardLinked;
            }
            return IsStandardStream(status) ? FileKind::StandardStream : FileKind::Regular;
        case S_IFLNK:
            return FileKind::SymbolicLink;
        case S_IFDIR:
            return FileKind::Directory;
        case S_IFIFO:
            return FileKind::Pipe;
        case S_IFCHR:
        case S_IFBLK:
            return FileKind::Device;
        case S_IFSOCK:
            return FileKind::Socket;
        default:
            return FileKind::Other;
    }
}

// What the name itself stands for; a name that is not there (yet) counts as a file of our own.
FileKind KindAt(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? KindOf(status) : FileKind::Regular;
}

// Retries a call that a signal broke off before it did anything.
template <typename Call>
auto Retried(Call call) {
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

}  // namespace

ExclusiveFile::~ExclusiveFile() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

ExclusiveFile::Opening ExclusiveFile::Open(const std::string& path) {
    // Looked at before the open, so that a device or a pipe by that name is not even opened: an
    // open alone can set a device going. The checks after the open catch a name changed between.
    error_ = {};
    found_ = KindAt(path);
    if (found_ != FileKind::Regular) {
        return Opening::NotOwnFile;
    }
    // O_NOFOLLOW fails on a symbolic link, O_NONBLOCK keeps a pipe without a reader from waiting
    // for one, and without O_TRUNC nothing is emptied before the lock is ours.
    const int descriptor = Retried([&] {
        return open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    });
    if (descriptor < 0) {
        error_ = LastError();
        found_ = KindAt(path);
        return found_ != FileKind::Regular ? Opening::NotOwnFile : Opening::Failed;
    }
    struct stat status {};
    Opening opening = Opening::Done;
    if (fstat(descriptor, &status) != 0) {
        error_ = LastError();
        opening = Opening::Failed;
    } else if (found_ = KindOf(status); found_ != FileKind::Regular) {
        opening = Opening::NotOwnFile;
    } else if (Retried([&] { return flock(descriptor, LOCK_EX | LOCK_NB); }) != 0) {
        // flock belongs to the open file, not to the process: a second open in this same
        // process is refused as well, which a record lock (fcntl) would let through.
        error_ = LastError();
        opening = error_ == std::errc::operation_would_block ? Opening::Locked : Opening::Failed;
    } else {
        const int flags = fcntl(descriptor, F_GETFL);
        if (flags < 0 || fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            error_ = LastError();
            opening = Opening::Failed;
        }
    }
    if (opening != Opening::Done) {
        close(descriptor);
        return opening;
    }
    descriptor_ = descriptor;
    return Opening::Done;
}

std::error_code ExclusiveFile::Truncate(std::uint64_t size) {
    if (Retried([&] { return ftruncate(descriptor_, static_cast<off_t>(size)); }) != 0) {
        return LastError();
    }
    return {};
}

std::error_code ExclusiveFile::WriteSome(const char* bytes, std::size_t size, std::size_t& stored) {
    const ssize_t count = Retried([&] { return write(descriptor_, bytes, size); });
    if (count < 0) {
        return LastError();
    }
    stored = static_cast<std::size_t>(count);
    return {};
}

std::error_code ExclusiveFile::Close() {
    if (descriptor_ < 0) {
        return {};
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    // After EINTR the descriptor is gone all the same on this system; only other errors tell of
    // data that was not stored.
    if (close(descriptor) != 0 && errno != EINTR) {
        return LastError();
    }
    return {};
}

}  // namespace zarvelingtop
