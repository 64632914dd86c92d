/*
 * Keeps a nameless scratch file behind one descriptor: the constructor opens it, Write and Read
 * move bytes at offsets the caller gives, and the destructor closes it, which frees its room.
 * pwrite and pread leave the descriptor's own position alone, so no call depends on where the last
 * one ended. Failures to make, write or read become IoError with the folder, while CutTo answers
 * false and GiveBack reports nothing.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/falloc.h>
#endif

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "util/IoError.h"
#include "util/TemporaryFile.h"

namespace zarvelingtop {

namespace {

int Descriptor(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

TemporaryFile::TemporaryFile() {
    std::error_code error;
    folder_ = std::filesystem::temp_directory_path(error).native();
    if (error) {
        throw IoError(kCannotMakeTemporaryFile, folder_, error.message());
    }
    int file = -1;
#ifdef O_TMPFILE
    // Never a name at all, where the file system allows it.
    file = open(folder_.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
#endif
    // Any failure of the open above leads here, so the errno reported is that of mkstemp.
    if (file < 0) {
        std::string name = folder_;
        if (name.empty() || name.back() != '/') {
            name += '/';
        }
        name += "zarvelingtop-XXXXXX";
        // mkstemp makes a name of its own, only for the owner, and never opens one that is there.
        file = mkstemp(name.data());
        if (file < 0) {
            throw IoError::FromErrno(kCannotMakeTemporaryFile, folder_, errno);
        }
        // The open descriptor keeps the file alive without a name.
        unlink(name.c_str());
        // Without the flag, a program started by exec would inherit the descriptor and hold on to
        // the file's room.
        fcntl(file, F_SETFD, FD_CLOEXEC);
    }
    handle_ = file;
}

TemporaryFile::~TemporaryFile() {
    close(Descriptor(handle_));
}

void TemporaryFile::Write(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        // A call may take only part: if 4 of 10 bytes go to offset 100, the other 6 go to 104.
        const ssize_t count =
            pwrite(Descriptor(handle_), bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // A count of 0 sets no errno, so ENOSPC stands in for it.
        if (count <= 0) {
            throw IoError::FromErrno(kCannotWriteTemporaryFile, folder_,
                                     count < 0 ? errno : ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += static_cast<std::uint64_t>(count);
    }
}

void TemporaryFile::Read(std::uint64_t offset, char* buffer, std::size_t size) {
    while (size > 0) {
        const ssize_t count = pread(Descriptor(handle_), buffer, size, static_cast<off_t>(offset));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        // Here 0 means the file ended before size bytes were read.
        if (count <= 0) {
            throw IoError::FromErrno(kCannotReadTemporaryFile, folder_, count < 0 ? errno : EIO);
        }
        buffer += count;
        size -= static_cast<std::size_t>(count);
        offset += static_cast<std::uint64_t>(count);
    }
}

bool TemporaryFile::CutTo(std::uint64_t size) noexcept {
    return ftruncate(Descriptor(handle_), static_cast<off_t>(size)) == 0;
}

void TemporaryFile::GiveBack([[maybe_unused]] std::uint64_t offset,
                             [[maybe_unused]] std::uint64_t size) noexcept {
#ifdef FALLOC_FL_PUNCH_HOLE
    // Keeping the size leaves later offsets valid, even when the hole reaches the end.
    fallocate(Descriptor(handle_), FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE,
              static_cast<off_t>(offset), static_cast<off_t>(size));
#endif
}

}  // namespace zarvelingtop
