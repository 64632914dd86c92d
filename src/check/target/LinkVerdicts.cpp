#include "target/LinkVerdicts.h"

#include <utility>

#include "target/LinkTarget.h"
#include "target/TargetBase.h"
#include "target/TargetPath.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

std::string RootOf(std::string_view folder) {
    return RemoveDotSegments(AbsoluteBase(JoinPath(folder, "")));
}

}  // namespace

LinkVerdicts::LinkVerdicts(LinkRules rules)
    : rules_(std::move(rules)), root_(RootOf(rules_.siteRoot)) {}

LinkVerdicts::Base& LinkVerdicts::BaseOfPage(std::string_view folder) {
    if (lastFolderName_ == nullptr || *lastFolderName_ != folder) {
        auto found = pageFolders_.find(folder);
        if (found == pageFolders_.end()) {
            found = pageFolders_.emplace(folder, &BaseAt(AbsoluteBase(folder))).first;
        }
        lastFolderName_ = &found->first;
        lastBase_ = found->second;
    }
    return *lastBase_;
}

LinkVerdicts::Base& LinkVerdicts::BaseOfElement(std::string_view folder, std::string_view value) {
    Base& page = BaseOfPage(folder);
    const LinkTarget target = LinkTargetOf(value, LinkReading::Html);
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
            return elsewhere_;
        case LinkTarget::Kind::ThisPage:
            return page;
        default:
            // The base is a document: its folder is what its relative values start from.
            return BaseAt(
                std::string(FolderPrefixOf(ResolveTargetPath(target, page.folder, root_))));
    }
}

LinkVerdicts::Base& LinkVerdicts::BaseAt(std::string folder) {
    auto found = bases_.find(folder);
    if (found == bases_.end()) {
        Base base;
        base.folder = folder;
        found = bases_.emplace(std::move(folder), std::move(base)).first;
    }
    return found->second;
}

bool LinkVerdicts::NamesMissingTarget(Base& base, std::string_view value) {
    if (const std::uint8_t* verdict = base.valueMissing.Find(value)) {
        return *verdict != 0;
    }
    const LinkTarget target = LinkTargetOf(value, rules_.reading);
    bool missing = false;
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
        case LinkTarget::Kind::ThisPage:
            break;
        case LinkTarget::Kind::Relative:
        case LinkTarget::Kind::SiteRoot:
            missing = base.local && !Exists(ResolveTargetPath(target, base.folder, root_));
            break;
        case LinkTarget::Kind::Absolute:
            missing = !Exists(ResolveTargetPath(target, base.folder, root_));
            break;
    }
    base.valueMissing.Insert(value, missing ? 1 : 0);
    return missing;
}

bool LinkVerdicts::Exists(const std::string& path) {
    if (rules_.reading == LinkReading::Plain) {
        return files_.IsRegularFile(path);
    }
    const bool namesFolder = path.ends_with('/');
    if (!namesFolder && files_.IsRegularFile(path)) {
        return true;
    }
    // Not a file: a folder, if an index page is in it (when it is no folder, none is).
    std::string index = namesFolder ? path : path + '/';
    const std::size_t folderSize = index.size();
    for (const std::string& name : rules_.indexNames) {
        index.resize(folderSize);
        index += name;
        if (files_.IsRegularFile(index)) {
            return true;
        }
    }
    return false;
}

}  // namespace zarvelingtop
