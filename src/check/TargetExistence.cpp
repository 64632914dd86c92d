#include "TargetExistence.h"

#include <filesystem>
#include <system_error>

namespace zarvelingtop {

bool TargetExistence::Exists(const std::string& path) {
    const auto known = known_.find(path);
    if (known != known_.end()) {
        return known->second;
    }
    // A NUL (from %00) would cut the path short at the system call and test another file.
    std::error_code ignored;
    const bool exists = path.find('\0') == std::string::npos &&
                        std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
    known_.emplace(path, exists);
    return exists;
}

}  // namespace zarvelingtop
