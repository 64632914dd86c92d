#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <string>

#include "report/ExclusiveFile.h"
#include "util/WideText.h"

namespace zarvelingtop {

namespace {

std::error_code CrtError() {
    return {errno, std::generic_category()};
}

// A Windows error as the C runtime's errors read ("Permission denied"), where there is one.
std::error_code SystemError(DWORD code = GetLastError()) {
    const std::error_code error(static_cast<int>(code), std::system_category());
    const std::error_condition condition = error.default_error_condition();
    return condition.category() == std::generic_category()
               ? std::error_code(condition.value(), std::generic_category())
               : error;
}

FileKind KindOf(DWORD attributes, DWORD links) {
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        return FileKind::SymbolicLink;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return FileKind::Directory;
    }
    return links > 1 ? FileKind::HardLinked : FileKind::Regular;
}

// What the name itself stands for; a name that is not there (yet) counts as a file of our own.
FileKind KindAt(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ? FileKind::Regular : KindOf(attributes, 1);
}

// Whether standard output or error writes into the same file through a handle of its own (as
// "> DIR\NotZarvelingtop.txt" sends it there): the checker's own lines would land among the
// report's.
bool IsStandardStream(const BY_HANDLE_FILE_INFORMATION& file) {
    for (const DWORD which : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE stream = GetStdHandle(which);
        BY_HANDLE_FILE_INFORMATION standard{};
        if (stream != nullptr && stream != INVALID_HANDLE_VALUE &&
            GetFileType(stream) == FILE_TYPE_DISK &&
            GetFileInformationByHandle(stream, &standard) &&
            standard.dwVolumeSerialNumber == file.dwVolumeSerialNumber &&
            standard.nFileIndexHigh == file.nFileIndexHigh &&
            standard.nFileIndexLow == file.nFileIndexLow) {
            return true;
        }
    }
    return false;
}

// Windows locks byte ranges, and every reader and writer of a locked range must keep off it. The
// lock is on the last byte that a file could have: no one reads or writes there, so it keeps
// only other holders out, as a POSIX advisory lock does.
bool LockOtherHoldersOut(HANDLE file) {
    OVERLAPPED place{};
    place.Offset = 0xFFFFFFFE;
    place.OffsetHigh = 0xFFFFFFFF;
    return LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place);
}

}  // namespace

ExclusiveFile::~ExclusiveFile() {
    if (descriptor_ >= 0) {
        _close(descriptor_);
    }
}

// The file is opened through the system, which alone can open a reparse point (a symbolic link or
// junction) as itself instead of following it, and then handed to the C runtime, whose writes
// and truncation work as on POSIX.
ExclusiveFile::Opening ExclusiveFile::Open(const std::string& path) {
    error_ = {};
    const std::wstring wide = WideFromUtf8(path);
    found_ = KindAt(wide);
    if (found_ != FileKind::Regular) {
        return Opening::NotOwnFile;
    }
    const HANDLE file = CreateFileW(
        wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        error_ = SystemError();
        found_ = KindAt(wide);
        return found_ != FileKind::Regular ? Opening::NotOwnFile : Opening::Failed;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    Opening opening = Opening::Done;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        found_ = FileKind::Device;
        opening = Opening::NotOwnFile;
    } else if (!GetFileInformationByHandle(file, &information)) {
        error_ = SystemError();
        opening = Opening::Failed;
    } else if (found_ = KindOf(information.dwFileAttributes, information.nNumberOfLinks);
               found_ != FileKind::Regular) {
        opening = Opening::NotOwnFile;
    } else if (IsStandardStream(information)) {
        found_ = FileKind::StandardStream;
        opening = Opening::NotOwnFile;
    } else if (!LockOtherHoldersOut(file)) {
        const DWORD lockError = GetLastError();
        error_ = SystemError(lockError);
        opening = lockError == ERROR_LOCK_VIOLATION ? Opening::Locked : Opening::Failed;
    } else if (descriptor_ =
                   _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_WRONLY | _O_BINARY);
               descriptor_ < 0) {
        error_ = CrtError();
        opening = Opening::Failed;
    }
    if (opening != Opening::Done) {
        CloseHandle(file);
    }
    return opening;
}

std::error_code ExclusiveFile::Truncate(std::uint64_t size) {
    // The file's place for the next write stays where it was, as with POSIX's ftruncate.
    if (_chsize_s(descriptor_, static_cast<long long>(size)) != 0) {
        return CrtError();
    }
    return {};
}

std::error_code ExclusiveFile::WriteSome(const char* bytes, std::size_t size, std::size_t& stored) {
    const int count =
        _write(descriptor_, bytes, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (count < 0) {
        return CrtError();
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
    if (_close(descriptor) != 0) {
        return CrtError();
    }
    return {};
}

}  // namespace zarvelingtop
