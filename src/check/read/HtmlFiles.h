#pragma once

#include <string>
#include <vector>

namespace zarvelingtop {

// Appends to list the path (directory + "/" + name) of every entry of the directory whose
// extension is .htm or .html in any case and that is not a directory, in the order the system
// returns them. Hidden files are listed; subdirectories are not searched. Returns false when
// nothing was appended. Throws IoError when the directory cannot be read.
bool ListHtmlFiles(const std::string& directory, std::vector<std::string>& list);

// The directories a run searches: the start directory alone or, when recursive, followed by every
// folder below it (symbolic links to folders are not followed). Throws IoError when a directory
// cannot be read.
std::vector<std::string> ListDirectories(const std::string& startDirectory, bool recursive);

// Sorts paths in the collation of the current locale (LC_COLLATE, with LC_CTYPE for the encoding)
// without regard to the case of their letters; in the C locale, byte order with A to Z read as a
// to z. Paths that the collation cannot tell apart are in the byte order of their texts, so the
// order is the same at every run.
void SortFileList(std::vector<std::string>& list);

}  // namespace zarvelingtop
