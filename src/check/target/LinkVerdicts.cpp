#include "target/LinkVerdicts.h"

#include <algorithm>
#include <utility>

#include "target/FragmentRules.h"
#include "target/LinkTarget.h"
#include "target/TargetBase.h"
#include "target/TargetPath.h"
#include "util/PathSyntax.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

std::string RootOf(std::string_view folder) {
    return RemoveDotSegments(AbsoluteBase(JoinPath(folder, "")));
}

}  // namespace

LinkVerdicts::LinkVerdicts(LinkRules rules, AnchorLookup* anchors)
    : rules_(std::move(rules)), anchors_(anchors), root_(RootOf(rules_.siteRoot)) {}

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

LinkVerdicts::Base& LinkVerdicts::BaseOfElement(std::string_view folder, std::string_view value,
                                                Document& document) {
    Base& page = BaseOfPage(folder);
    const LinkTarget target = LinkTargetOf(value, LinkReading::Html);
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
            document = {{}, true};
            return elsewhere_;
        case LinkTarget::Kind::ThisPage:
            return page;
        default:
            // The base is a document: its folder is what its relative values start from.
            document = {ResolveTargetPath(target, page.folder, root_), true};
            return BaseAt(std::string(FolderPrefixOf(document.path)));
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

LinkVerdicts::Decision LinkVerdicts::Decide(Base& base, std::string_view value,
                                            const Document& document) {
    if (const std::uint8_t* known = base.verdicts.Find(value)) {
        if (*known != kNamesDocument) {
            return {static_cast<Verdict>(*known)};
        }
        // Most pages have no base element, and most runs check no fragments: spare those the
        // reading of the value.
        if (!document.namedByBase && anchors_ == nullptr) {
            return {Verdict::Present};
        }
        return DecideDocument(LinkTargetOf(value, rules_.reading), document);
    }
    const LinkTarget target = LinkTargetOf(value, rules_.reading);
    if (target.kind == LinkTarget::Kind::ThisPage) {
        base.verdicts.Insert(value, kNamesDocument);
        return DecideDocument(target, document);
    }
    const Decision decision = DecideTarget(base, target);
    if (decision.verdict != Verdict::Undecided) {
        base.verdicts.Insert(value, static_cast<std::uint8_t>(decision.verdict));
    }
    return decision;
}

// The page itself is there, being read; a document that its base element names is asked for as
// any target is, so that a missing one is one line rather than a page that cannot be read for
// the fragment's element.
LinkVerdicts::Decision LinkVerdicts::DecideDocument(const LinkTarget& target,
                                                    const Document& document) {
    if (!document.namedByBase) {
        return ChecksFragment(target) ? FragmentDecision(document.path, *target.fragment)
                                      : Decision{Verdict::Present};
    }
    if (document.path.empty()) {
        return {Verdict::Present};  // on the web
    }
    return DecideAt(document.path, target);
}

LinkVerdicts::Decision LinkVerdicts::DecideTarget(const Base& base, const LinkTarget& target) {
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
        case LinkTarget::Kind::ThisPage:
            return {Verdict::Present};
        case LinkTarget::Kind::Relative:
        case LinkTarget::Kind::SiteRoot:
            if (!base.local) {
                return {Verdict::Present};
            }
            break;
        case LinkTarget::Kind::Absolute:
            break;
    }
    return DecideAt(ResolveTargetPath(target, base.folder, root_), target);
}

// Whether the target, resolved to path, is there, and its fragment's element in it.
LinkVerdicts::Decision LinkVerdicts::DecideAt(const std::string& path, const LinkTarget& target) {
    const bool checksFragment = ChecksFragment(target);
    std::string opened;
    if (!Exists(path, checksFragment ? &opened : nullptr)) {
        return {Verdict::MissingFile};
    }
    return checksFragment ? FragmentDecision(opened, *target.fragment) : Decision{Verdict::Present};
}

bool LinkVerdicts::ChecksFragment(const LinkTarget& target) const {
    return anchors_ != nullptr && target.fragment && !FragmentNamesTop(*target.fragment);
}

LinkVerdicts::Decision LinkVerdicts::FragmentDecision(std::string_view page,
                                                      std::string_view fragment) {
    if (!NamesHtmlPage(page)) {
        return {Verdict::Present};
    }
    const AnchorReply reply = anchors_->HoldsAnchor(page, fragment);
    switch (reply.answer) {
        case AnchorAnswer::Holds:
            return {Verdict::Present};
        case AnchorAnswer::Lacks:
            return {Verdict::MissingFragment};
        case AnchorAnswer::Later:
            break;
    }
    return {Verdict::Undecided, reply.question};
}

std::string LinkVerdicts::TestedPathOf(Base& base, std::string_view value,
                                       const Document& document) {
    const LinkTarget target = LinkTargetOf(value, rules_.reading);
    std::string path = target.kind == LinkTarget::Kind::ThisPage
                           ? document.path
                           : ResolveTargetPath(target, base.folder, root_);
    // A file found there lacks the fragment's element; the file system is not asked again.
    if (std::string opened; ChecksFragment(target) && Exists(path, &opened)) {
        path = std::move(opened);
    }
    return SystemSpelling(std::move(path));
}

std::string LinkVerdicts::SystemSpelling(std::string path) {
    // Targets are resolved with "/"; the user reads them as the system writes its paths.
    if constexpr (kPathSeparator != '/') {
        std::replace(path.begin(), path.end(), '/', kPathSeparator);
    }
    return path;
}

bool LinkVerdicts::Exists(const std::string& path, std::string* opened) {
    if (rules_.reading == LinkReading::Plain) {
        return files_.IsRegularFile(path);
    }
    const bool namesFolder = path.ends_with('/');
    if (!namesFolder && files_.IsRegularFile(path)) {
        if (opened != nullptr) {
            *opened = path;
        }
        return true;
    }
    // Not a file: a folder, if an index page is in it (when it is no folder, none is).
    std::string index = namesFolder ? path : path + '/';
    const std::size_t folderSize = index.size();
    for (const std::string& name : rules_.indexNames) {
        index.resize(folderSize);
        index += name;
        if (files_.IsRegularFile(index)) {
            if (opened != nullptr) {
                *opened = std::move(index);
            }
            return true;
        }
    }
    return false;
}

}  // namespace zarvelingtop
