#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <system_error>

#include "util/IoError.h"
#include "util/TemporaryFile.h"
#include "util/WideText.h"

namespace zarvelingtop {

namespace {

// The most bytes one call of ReadFile or WriteFile is asked for, well within its DWORD count.
constexpr std::size_t kMostAtOnce = std::size_t{1} << 30;
// Other names tried after the first, while each is taken by another file or one being deleted.
constexpr int kMostRetries = 100;

HANDLE Handle(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::string SystemReason(DWORD error) {
    return std::system_category().message(static_cast<int>(error));
}

// The system takes a 64-bit offset in two halves: 0x100000010 becomes OffsetHigh 1 and Offset
// 0x10.
OVERLAPPED At(std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return at;
}

}  // namespace

TemporaryFile::TemporaryFile() {
    // A folder path of any length: asked for its length first.
    std::wstring folder(GetTempPathW(0, nullptr), L'\0');
    const DWORD length =
        folder.empty() ? 0 : GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    if (length == 0 || length >= folder.size()) {
        const DWORD error = GetLastError();
        throw IoError(kCannotMakeTemporaryFile, "",
                      SystemReason(error != 0 ? error : ERROR_PATH_NOT_FOUND));
    }
    folder.resize(length);
    folder_ = Utf8FromWide(folder);
    // Shared with nobody, and deleted by the system once its last handle is closed.
    static std::atomic<unsigned> made{0};
    for (int attempt = 0;; ++attempt) {
        const std::wstring name = folder + L"zarvelingtop-" +
                                  std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(made++) + L".tmp";
        const HANDLE file =
            CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                        FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(file);
            return;
        }
        const DWORD error = GetLastError();
        // A name that is still there, or whose deletion is pending, is taken: another name then.
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ACCESS_DENIED) ||
            attempt == kMostRetries) {
            throw IoError(kCannotMakeTemporaryFile, folder_, SystemReason(error));
        }
    }
}

TemporaryFile::~TemporaryFile() {
    CloseHandle(Handle(handle_));
}

void TemporaryFile::Write(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        OVERLAPPED at = At(offset);
        DWORD count = 0;
        const DWORD asked = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
        const BOOL written = WriteFile(Handle(handle_), bytes.data(), asked, &count, &at);
        if (!written || count == 0) {
            throw IoError(kCannotWriteTemporaryFile, folder_,
                          SystemReason(written ? ERROR_DISK_FULL : GetLastError()));
        }
        bytes.remove_prefix(count);
        offset += count;
    }
}

void TemporaryFile::Read(std::uint64_t offset, char* buffer, std::size_t size) {
    while (size > 0) {
        OVERLAPPED at = At(offset);
        DWORD count = 0;
        const DWORD asked = static_cast<DWORD>(std::min(size, kMostAtOnce));
        const BOOL read = ReadFile(Handle(handle_), buffer, asked, &count, &at);
        if (!read || count == 0) {
            throw IoError(kCannotReadTemporaryFile, folder_,
                          SystemReason(read ? ERROR_HANDLE_EOF : GetLastError()));
        }
        buffer += count;
        size -= count;
        offset += count;
    }
}

bool TemporaryFile::CutTo(std::uint64_t size) noexcept {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    return SetFileInformationByHandle(Handle(handle_), FileEndOfFileInfo, &end, sizeof end) != 0;
}

// A file of ordinary blocks keeps them until it is cut or closed.
void TemporaryFile::GiveBack(std::uint64_t, std::uint64_t) noexcept {}

}  // namespace zarvelingtop
