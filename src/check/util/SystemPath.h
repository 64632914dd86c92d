#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zarvelingtop {

// The core keeps paths as texts: the bytes of the system's names on POSIX, UTF-8 on Windows (whose
// names are UTF-16). Every path goes to the system through these.

// The system's path for a path text.
std::filesystem::path SystemPath(std::string_view text);

// The text of a system path: its own bytes on POSIX, their UTF-8 on Windows.
#ifdef _WIN32
std::string PathText(const std::filesystem::path& path);
#else
inline const std::string& PathText(const std::filesystem::path& path) {
    return path.native();
}
#endif

// Whether a folder entry is a link to elsewhere, which a search of the folders below a folder
// does not follow: a symbolic link; on Windows also a junction or mount point.
bool IsLink(const std::filesystem::directory_entry& entry);

}  // namespace zarvelingtop
