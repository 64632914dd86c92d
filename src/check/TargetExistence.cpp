/*
 * Answers from a two-level cache, folder then target, and asks the file system only on a miss.
 * Consecutive questions about one folder skip the folder lookup.
 */
#include "TargetExistence.h"

#include <filesystem>
#include <system_error>

namespace zarvelingtop {

bool TargetExistence::Exists(std::string_view folder, std::string_view target) {
    if (lastFolder_ == nullptr || *lastFolder_ != folder) {
        auto found = folders_.find(folder);
        if (found == folders_.end()) {
            found = folders_.emplace(std::string(folder), Answers()).first;
        }
        // Elements of an unordered_map stay put when it rehashes, so both pointers outlive later
        // insertions.
        lastFolder_ = &found->first;
        lastAnswers_ = &found->second;
    }
    const auto known = lastAnswers_->find(target);
    if (known != lastAnswers_->end()) {
        return known->second;
    }
    const std::string path = std::string(folder) + std::string(target);
    // A NUL (from %00) would cut the path short at the system call and test another file.
    std::error_code ignored;
    // An error also gives false, and that answer is kept like any other.
    const bool exists = path.find('\0') == std::string::npos &&
                        std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
    lastAnswers_->emplace(std::string(target), exists);
    return exists;
}

}  // namespace zarvelingtop
