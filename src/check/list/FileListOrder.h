#pragma once

#include <string>
#include <vector>

namespace zarvelingtop {

// Sorts the paths of a run's pages as the user's locale sorts texts, without regard to the case
// of their letters: folder by folder (the folders in that order too), and within a folder by file
// name. The locale is the process's (LC_COLLATE, with LC_CTYPE for the encoding); in the C
// locale the order is that of the bytes with A to Z read as a to z. Paths that the collation
// cannot tell apart are in the byte order of their texts, so the order is the same at every run.
void SortFileList(std::vector<std::string>& list);

}  // namespace zarvelingtop
