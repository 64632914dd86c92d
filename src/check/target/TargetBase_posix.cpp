/*
 * Makes the start paths of links where "/" is the only root, so that joining is plain appending
 * and a rooted target needs nothing from its base.
 */
#include "target/TargetBase.h"

#include <filesystem>
#include <system_error>

#include "target/TargetPath.h"

namespace zarvelingtop {

std::string AbsoluteBase(std::string_view folder) {
    if (folder.starts_with('/')) {
        return RemoveDotSegments(folder);
    }
    std::error_code error;
    // With an error code the call reports a removed or unreadable current directory without
    // throwing.
    std::string base = std::filesystem::current_path(error).native();
    if (error || base.empty()) {
        return RemoveDotSegments(folder);
    }
    if (!base.ends_with('/')) {
        base += '/';
    }
    return RemoveDotSegments(base += folder);
}

void JoinToBase(std::string_view base, std::string_view target, std::string& joined) {
    joined.assign(base);
    joined += target;
}

std::string RootedOnBase(std::string_view, std::string_view target) {
    return std::string(target);
}

}  // namespace zarvelingtop
