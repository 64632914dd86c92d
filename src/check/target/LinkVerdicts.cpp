#include "target/LinkVerdicts.h"

#include <filesystem>
#include <system_error>

#include "target/LinkTarget.h"

namespace zarvelingtop {

bool LinkVerdicts::NamesMissingFile(std::string_view folder, std::string_view value) {
    Answers& verdicts = FolderOf(folder).valueMissing;
    const auto known = verdicts.find(value);
    if (known != verdicts.end()) {
        return known->second;
    }
    const auto target = LocalTargetOf(value);
    const bool missing = target && TargetMissing(target->starts_with('/') ? "" : folder, *target);
    verdicts.emplace(value, missing);
    return missing;
}

LinkVerdicts::Folder& LinkVerdicts::FolderOf(std::string_view folder) {
    if (lastFolderName_ == nullptr || *lastFolderName_ != folder) {
        auto found = folders_.find(folder);
        if (found == folders_.end()) {
            found = folders_.emplace(std::string(folder), Folder()).first;
        }
        lastFolderName_ = &found->first;
        lastFolder_ = &found->second;
    }
    return *lastFolder_;
}

// The target's path is folder followed by target; an absolute target comes with the empty folder,
// so that it is asked once for the whole run.
bool LinkVerdicts::TargetMissing(std::string_view folder, const std::string& target) {
    Folder& known = FolderOf(folder);
    Answers& answers =
        LocalTargetOf(target) == target ? known.valueMissing : known.otherTargetMissing;
    const auto answer = answers.find(target);
    if (answer != answers.end()) {
        return answer->second;
    }
    const std::string path = std::string(folder) + target;
    // A NUL (from %00) would cut the path short at the system call and test another file.
    std::error_code ignored;
    const bool missing = path.find('\0') != std::string::npos ||
                         !std::filesystem::is_regular_file(std::filesystem::path(path), ignored);
    answers.emplace(target, missing);
    return missing;
}

}  // namespace zarvelingtop
