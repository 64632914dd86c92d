#pragma once

#include <cstddef>
#include <string_view>

namespace zarvelingtop {

// How this system writes paths. On POSIX "/" separates folders, and a path that begins with it
// begins at the root. On Windows "\" and "/" both separate (the programs write "\"), and a path
// may begin with a drive ("C:\", or "C:" alone for that drive's current folder) or with a share
// ("\\server\share\").

// kPathSeparator: the separator written between a folder and a name.
// kFilesFoundByListedNameOnly: whether a file is found only by the name that its folder's listing
// shows, so that a listing can answer for the file. Windows finds a file by more: by any case of
// its letters, by its short 8.3 name, by the name with dots and blanks after it.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
inline constexpr bool kFilesFoundByListedNameOnly = false;
#else
inline constexpr char kPathSeparator = '/';
inline constexpr bool kFilesFoundByListedNameOnly = true;
#endif

// The length of a path's folder part: up to and including its last separator, or the drive that
// it begins with when no separator follows ("C:" of "C:index.htm"); 0 when it has none.
std::size_t FolderPartLength(std::string_view path);

// The length of the root that a path written with "/" alone begins with, which ".." never climbs
// above: "/" on POSIX; on Windows a drive ("C:/"), a share ("//server/share/") or "/" (the root of
// the current drive). 0 for a relative path.
std::size_t RootLength(std::string_view path);

}  // namespace zarvelingtop
