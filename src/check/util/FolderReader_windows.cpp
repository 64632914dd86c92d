#include <windows.h>

#include "util/FolderReader.h"
#include "util/WideText.h"

namespace zarvelingtop {

struct FolderReader::System {
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found{};
    bool pending = false;  // found holds an entry not handed out yet
    std::string name;
};

FolderReader::FolderReader(const std::string& path) : system_(std::make_unique<System>()) {
    std::wstring pattern = WideFromUtf8(path);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/' &&
        pattern.back() != L':') {
        pattern += L'\\';
    }
    pattern += L'*';
    system_->search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &system_->found,
                                       FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (system_->search == INVALID_HANDLE_VALUE) {
        error_ = std::error_code(static_cast<int>(GetLastError()), std::system_category());
        return;
    }
    system_->pending = true;
}

FolderReader::~FolderReader() {
    if (system_->search != INVALID_HANDLE_VALUE) {
        FindClose(system_->search);
    }
}

bool FolderReader::Next(std::string_view& name, Type& type) {
    if (system_->search == INVALID_HANDLE_VALUE || error_) {
        return false;
    }
    for (;;) {
        if (!system_->pending && FindNextFileW(system_->search, &system_->found) == 0) {
            const DWORD error = GetLastError();
            if (error != ERROR_NO_MORE_FILES) {
                error_ = std::error_code(static_cast<int>(error), std::system_category());
            }
            return false;
        }
        system_->pending = false;
        const WIN32_FIND_DATAW& found = system_->found;
        const std::wstring_view wide = found.cFileName;
        if (wide == L"." || wide == L"..") {
            continue;
        }
        system_->name = Utf8FromWide(wide);
        name = system_->name;
        // A reparse point that stands for another name (its tag says so) is a link; so is one
        // whose tag is not given, as Wine gives none for a symbolic link of the system below it.
        // Other reparse points, such as the placeholders of a cloud-synchronised folder, are the
        // folders and files themselves.
        const DWORD attributes = found.dwFileAttributes;
        if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
            (found.dwReserved0 == 0 || IsReparseTagNameSurrogate(found.dwReserved0))) {
            type = Type::Link;
        } else if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            type = Type::Folder;
        } else if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) {
            type = Type::Other;
        } else {
            type = Type::Regular;
        }
        return true;
    }
}

}  // namespace zarvelingtop
