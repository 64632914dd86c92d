#pragma once

#include <string>

// Where the start directory comes from and where the Open dialog begins; paths as the system
// spells them to the core.
namespace face {

// The folder part of a chosen file's path: without a trailing separator, except at a root, which
// keeps it ("/", "C:\", "\\server\share\").
std::string FolderOfFile(const std::string& file);

// The folder the Open dialog begins in: the start directory when it names an existing folder,
// since the program never changes its working folder and the user was last there; otherwise the
// empty text, which leaves the choice to the face.
std::string OpenDialogFolder(const std::string& startDirectory);

}  // namespace face
