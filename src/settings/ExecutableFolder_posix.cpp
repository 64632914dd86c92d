#include "ExecutableFolder.h"

#include <filesystem>
#include <system_error>

std::string ExecutableFolder() {
    // The kernel's own record of the file that runs, with every link resolved.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !executable.has_parent_path()) {
        return std::string();
    }
    std::string folder = executable.parent_path().string();
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}
