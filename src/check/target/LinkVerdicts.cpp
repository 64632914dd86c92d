#include "target/LinkVerdicts.h"

#include <filesystem>
#include <system_error>

#include "target/LinkTarget.h"
#include "target/TargetPath.h"

namespace zarvelingtop {

namespace {

// A browser resolves a page's links against the page's absolute address, so ".." can take away
// the folders of a start directory given as a relative path too. Without a current directory the
// folder stays relative, and its leading ".." segments stay in the path.
std::string AbsoluteBase(std::string_view folder) {
    if (folder.starts_with('/')) {
        return std::string(folder);
    }
    std::error_code error;
    std::string base = std::filesystem::current_path(error).native();
    if (error || base.empty()) {
        return std::string(folder);
    }
    if (!base.ends_with('/')) {
        base += '/';
    }
    return base += folder;
}

}  // namespace

bool LinkVerdicts::NamesMissingFile(std::string_view folder, std::string_view value) {
    Folder& known = FolderOf(folder);
    if (const std::uint8_t* verdict = known.valueMissing.Find(value)) {
        return *verdict != 0;
    }
    const auto target = LocalTargetOf(value);
    const bool missing = target && !files_.IsRegularFile(ResolveTargetPath(known.base, *target));
    known.valueMissing.Insert(value, missing ? 1 : 0);
    return missing;
}

LinkVerdicts::Folder& LinkVerdicts::FolderOf(std::string_view folder) {
    if (lastFolderName_ == nullptr || *lastFolderName_ != folder) {
        auto found = folders_.find(folder);
        if (found == folders_.end()) {
            found = folders_.emplace(folder, Folder()).first;
            found->second.base = AbsoluteBase(folder);
        }
        lastFolderName_ = &found->first;
        lastFolder_ = &found->second;
    }
    return *lastFolder_;
}

}  // namespace zarvelingtop
