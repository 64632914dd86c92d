#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>

#include "read/PageFile.h"
#include "util/IoError.h"
#include "util/WideText.h"

namespace zarvelingtop {

// Windows has no FIFOs in folders, and opening a file does not wait for anyone. What may stand
// for a page is a device: older Windows reads "CON.htm" or "NUL.htm" in any folder as the console
// or the null device, whose reads would wait for the keyboard or end at once.
PageFile::PageFile(const std::string& path) : path_(path) {
    handle_ = _wopen(WideFromUtf8(path_).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (handle_ < 0) {
        throw IoError::FromErrno(kCannotOpenPage, path_, errno);
    }
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(handle_))) != FILE_TYPE_DISK) {
        _close(handle_);
        throw IoError(kCannotReadPage, path_, kPageNotARegularFile);
    }
    struct _stat64 status {};
    if (_fstat64(handle_, &status) != 0) {
        const int error = errno;
        _close(handle_);
        throw IoError::FromErrno(kCannotReadPage, path_, error);
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(handle_);
        throw IoError(kCannotReadPage, path_, kPageNotARegularFile);
    }
    size_ = static_cast<std::uint64_t>(status.st_size);
}

}  // namespace zarvelingtop
