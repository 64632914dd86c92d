#include "util/SystemPath.h"

#include <windows.h>

#include <string>

#include "util/WideText.h"

namespace zarvelingtop {

// A drive alone ("C:") is that drive's current folder, which the C runtime's stat finds only when
// written "C:.".
std::filesystem::path SystemPath(std::string_view text) {
    std::wstring wide = WideFromUtf8(text);
    if (wide.size() == 2 && wide[1] == L':') {
        wide += L'.';
    }
    return std::filesystem::path(wide);
}

std::string PathText(const std::filesystem::path& path) {
    return Utf8FromWide(path.native());
}

// The C++ library sees no links on Windows. A reparse point that stands for another name (its tag
// says so) is one; so is one whose tag is not given, as Wine gives none for a symbolic link of the
// system below it. Other reparse points, such as the placeholders of a cloud-synchronised folder,
// are the folders themselves.
bool IsLink(const std::filesystem::directory_entry& entry) {
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(entry.path().c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    FindClose(search);
    return (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 &&
           (found.dwReserved0 == 0 || IsReparseTagNameSurrogate(found.dwReserved0));
}

}  // namespace zarvelingtop
