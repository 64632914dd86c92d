/*
 * Derives the start directory from a chosen file, and the Open dialog's folder from the start
 * directory.
 */
#include "StartFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/PathSyntax.h"
#include "util/SystemPath.h"

namespace face {

std::string FolderOfFile(const std::string& file) {
    std::string folder = file.substr(0, zarvelingtop::FolderPartLength(file));
    // RootLength reads paths written with "/", which Windows takes as well as "\".
    std::string slashed = folder;
    // Only the copy used for measuring is changed; the folder returned keeps its own separators.
    if (zarvelingtop::kPathSeparator != '/') {
        std::replace(slashed.begin(), slashed.end(), zarvelingtop::kPathSeparator, '/');
    }
    // A folder no longer than its root keeps its separator: "C:\" without it would no longer name
    // the root.
    if (folder.size() > zarvelingtop::RootLength(slashed) && !folder.empty() &&
        (folder.back() == '/' || folder.back() == zarvelingtop::kPathSeparator)) {
        folder.pop_back();
    }
    return folder;
}

std::string OpenDialogFolder(const std::string& startDirectory) {
    // With an error code is_directory reports failure as false instead of throwing.
    std::error_code error;
    if (startDirectory.empty() ||
        !std::filesystem::is_directory(zarvelingtop::SystemPath(startDirectory), error)) {
        return std::string();
    }
    return startDirectory;
}

}  // namespace face
