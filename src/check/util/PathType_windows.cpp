/*
 * Asks the standard library for the status of a path, either of a last link itself or of what it
 * leads to, and sorts the answer into the kinds of PathType.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "util/PathType.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

PathType TypeOfPath(std::string_view path, LastLink last) {
    namespace fs = std::filesystem;
    // Passing it selects the overloads that report failure through the status type instead of
    // throwing.
    std::error_code ignored;
    const fs::file_status status = last == LastLink::Kept
                                       ? fs::symlink_status(SystemPath(path), ignored)
                                       : fs::status(SystemPath(path), ignored);
    switch (status.type()) {
        case fs::file_type::none:
        case fs::file_type::not_found:
            return PathType::Missing;
        case fs::file_type::regular:
            return PathType::Regular;
        case fs::file_type::directory:
            return PathType::Folder;
        // With Kept, a symbolic link lands here whatever it leads to.
        default:
            return PathType::Other;
    }
}

}  // namespace zarvelingtop
