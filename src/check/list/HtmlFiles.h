#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// Whether a file of that name is a page: its extension is .htm or .html, in any case.
bool IsHtmlName(std::string_view name);

// Appends to list the path (directory + "/" + name) of every entry of the directory whose
// extension is .htm or .html in any case and that is not a directory, in the order the system
// returns them. Hidden files are listed; subdirectories are not searched. Returns false when
// nothing was appended. Throws IoError when the directory cannot be read.
bool ListHtmlFiles(const std::string& directory, std::vector<std::string>& list);

// The directories a run searches: the start directory alone or, when recursive, followed by every
// folder below it (symbolic links to folders are not followed). Throws IoError when a directory
// cannot be read.
std::vector<std::string> ListDirectories(const std::string& startDirectory, bool recursive);

}  // namespace zarvelingtop
