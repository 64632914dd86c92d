#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "input/PageFile.h"
#include "util/IoError.h"
#include "util/WideText.h"

namespace zarvelingtop {

// Windows has no FIFOs in folders, and opening a file does not wait for anyone. What may stand
// for a page is a device: older Windows reads "CON.htm" or "NUL.htm" in any folder as the console
// or the null device, whose reads would wait for the keyboard or end at once.
PageFile::Folder::~Folder() = default;

PageFile::PageFile(const std::string& path, Folder*) {
    handle_ = _wopen(WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (handle_ < 0) {
        throw IoError::FromErrno(kCannotOpenPage, path, errno);
    }
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(handle_))) != FILE_TYPE_DISK) {
        _close(handle_);
        throw IoError(kCannotReadPage, path, kPageNotARegularFile);
    }
    struct _stat64 status {};
    if (_fstat64(handle_, &status) != 0) {
        const int error = errno;
        _close(handle_);
        throw IoError::FromErrno(kCannotReadPage, path, error);
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(handle_);
        throw IoError(kCannotReadPage, path, kPageNotARegularFile);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

// ReadFile at an offset of its own on a handle opened for plain reading: each call waits for
// its bytes, and calls on several threads do not disturb each other's offsets.
std::size_t PageFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size,
                             int& error) const {
    error = 0;
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(handle_));
    std::size_t got = 0;
    while (got < size) {
        const std::uint64_t at = offset + got;
        OVERLAPPED where{};
        where.Offset = static_cast<DWORD>(at);
        where.OffsetHigh = static_cast<DWORD>(at >> 32);
        constexpr std::size_t kMostAtOnce = 1u << 30;
        DWORD count = 0;
        if (!ReadFile(file, buffer + got, static_cast<DWORD>(std::min(size - got, kMostAtOnce)),
                      &count, &where)) {
            const DWORD failure = GetLastError();
            if (failure == ERROR_HANDLE_EOF) {
                break;
            }
            error = failure == ERROR_ACCESS_DENIED ? EACCES : EIO;
            break;
        }
        if (count == 0) {
            break;
        }
        got += count;
    }
    return got;
}

}  // namespace zarvelingtop
