#pragma once

#include <cstdint>
#include <string_view>

namespace zarvelingtop {

inline constexpr char kCannotCheckPath[] = "Het doel van een koppeling kan niet worden nagegaan";

// What a path names, as the system tells it.
enum class PathType : std::uint8_t { Missing, Regular, Folder, Other };

// Whether the last name of the path is a symbolic link to follow or an entry of its own.
enum class LastLink : std::uint8_t { Followed, Kept };

// What is at path. No length of a path stands in the way: on POSIX a path longer than the system
// takes in one call (PATH_MAX) is asked relative to its folders, opened a stretch at a time.
// Missing stands for every answer that means nothing can be opened there (no such entry, a name
// no folder can hold, a file where a folder should be, a loop of links, no right to look); any
// other failure (no descriptor, no memory, the disk) throws IoError naming the path, for it tells
// nothing about the path. On Windows the system's own rules hold, and every failure is Missing.
// The calls differ between the systems and live in one file per platform (PathType_posix.cpp,
// PathType_windows.cpp).
PathType TypeOfPath(std::string_view path, LastLink last = LastLink::Followed);

}  // namespace zarvelingtop
