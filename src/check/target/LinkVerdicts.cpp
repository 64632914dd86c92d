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
    return AbsoluteBase(JoinPath(folder, ""));
}

}  // namespace

LinkVerdicts::LinkVerdicts(LinkRules rules, AnchorLookup* anchors)
    : rules_(std::move(rules)), anchors_(anchors), root_(RootOf(rules_.siteRoot)) {}

void LinkVerdicts::KeepListing(std::string_view folder, FlatStringMap entries) {
    listings_.Keep(RootOf(folder), std::move(entries));
}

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
    const LinkTarget target = LinkTargetOf(value, LinkReading::Html, &rules_.served);
    if (target.kind == LinkTarget::Kind::ThisPage) {
        return page;
    }
    std::optional<std::string> path;
    if (target.kind != LinkTarget::Kind::Elsewhere && target.kind != LinkTarget::Kind::OtherSite) {
        path = ResolveServedPath(target, page.folder, root_, rules_.served.basePath);
    }
    if (!path) {
        document = {{}, true};
        return elsewhere_;
    }
    // The base is a document: its folder is what its relative values start from.
    document = {std::move(*path), true};
    return BaseAt(std::string(FolderPrefixOf(document.path)));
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
    // Kept only in the base above: the verdicts of every base would hold each of its values, and
    // a site's pages name thousands. Its own verdicts are not looked at first, as they never hold
    // such a value (and a look into memory the reading of pages has pushed from the processor's
    // caches costs more than the reading of the value).
    if (const std::optional<Above> above = AboveBase(base, value)) {
        return Decide(*above->base, above->value, document);
    }
    if (const std::uint8_t* known = base.verdicts.Find(value)) {
        if (*known != kNamesDocument) {
            return {static_cast<Verdict>(*known)};
        }
        // Most pages have no base element, and most runs check no fragments: spare those the
        // reading of the value.
        if (!document.namedByBase && anchors_ == nullptr) {
            return {Verdict::Present};
        }
        return DecideDocument(TargetOf(value), document);
    }
    const LinkTarget& target = TargetOf(value);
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

// By the plain rule "../img/a.png" read in a folder names what "img/a.png" names in the folder
// above it: the pages of sibling folders, which name the same targets above them, share those
// verdicts there. And where no fragment is looked up, "a.htm#intro" names what "a.htm" does.
std::optional<LinkVerdicts::Above> LinkVerdicts::AboveBase(Base& base, std::string_view value) {
    if (rules_.reading != LinkReading::Plain ||
        (!value.starts_with("../") && value.find('#') == std::string_view::npos)) {
        return std::nullopt;
    }
    const std::optional<TargetAsWritten> written = TargetAsWrittenOf(value, rules_.reading);
    if (!written || (written->pathSize < value.size() && anchors_ != nullptr)) {
        return std::nullopt;
    }
    Base* above = &base;
    std::string_view rest = value.substr(0, written->pathSize);
    for (; rest.starts_with("../"); rest.remove_prefix(3)) {
        if (above->parent == nullptr) {
            above->parent = &BaseAt(RemoveDotSegments(above->folder + "../"));
        }
        above = above->parent;
    }
    if (rest.size() == value.size() || rest.empty() || rest.starts_with('/') ||
        rest.find('.') == std::string_view::npos) {
        return std::nullopt;
    }
    return Above{above, rest};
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
        return {Verdict::Elsewhere};  // on the web
    }
    return DecideAt(document.path, target);
}

LinkVerdicts::Decision LinkVerdicts::DecideTarget(const Base& base, const LinkTarget& target) {
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
            return {Verdict::Elsewhere};
        case LinkTarget::Kind::ThisPage:
            return {Verdict::Present};
        case LinkTarget::Kind::OtherSite:
            return {Verdict::OtherSite};
        case LinkTarget::Kind::Relative:
        case LinkTarget::Kind::SiteRoot:
            if (!base.local) {
                return {Verdict::Elsewhere};
            }
            break;
        case LinkTarget::Kind::Absolute:
            break;
    }
    if (!PathOf(base, target, path_)) {
        return {Verdict::OtherSite};
    }
    return DecideAt(path_, target);
}

std::optional<std::string> LinkVerdicts::OpenedPathOf(Base& base, std::string_view value,
                                                      const Document& document) {
    const LinkTarget& target = TargetOf(value);
    std::string path;
    switch (target.kind) {
        case LinkTarget::Kind::Elsewhere:
        case LinkTarget::Kind::OtherSite:
            return std::nullopt;
        case LinkTarget::Kind::ThisPage:
            if (!document.namedByBase || document.path.empty()) {
                return std::nullopt;
            }
            path = document.path;
            break;
        case LinkTarget::Kind::Relative:
        case LinkTarget::Kind::SiteRoot:
            if (!base.local) {
                return std::nullopt;
            }
            [[fallthrough]];
        case LinkTarget::Kind::Absolute:
            if (!PathOf(base, target, path)) {
                return std::nullopt;
            }
            break;
    }
    std::string opened;
    if (!Exists(path, &opened)) {
        return std::nullopt;
    }
    return opened;
}

bool LinkVerdicts::NamesSiteByItsAddress(std::string_view value) const {
    return !rules_.served.addresses.empty() &&
           LinkTargetOf(value, rules_.reading).kind == LinkTarget::Kind::Elsewhere;
}

// Most values are a path as written: read into target_, whose memory serves value after value.
const LinkTarget& LinkVerdicts::TargetOf(std::string_view value) {
    if (const std::optional<TargetAsWritten> written = TargetAsWrittenOf(value, rules_.reading)) {
        target_.kind = written->kind;
        target_.path.assign(value.substr(0, written->pathSize));
        if (written->pathSize < value.size()) {
            target_.fragment.emplace(value.substr(written->pathSize + 1));
        } else {
            target_.fragment.reset();
        }
    } else {
        target_ = LinkTargetOf(value, rules_.reading, &rules_.served);
    }
    return target_;
}

bool LinkVerdicts::PathOf(const Base& base, const LinkTarget& target, std::string& path) const {
    if (rules_.reading == LinkReading::Plain) {
        ResolveTargetPath(target, base.folder, root_, path);
        return true;
    }
    std::optional<std::string> served =
        ResolveServedPath(target, base.folder, root_, rules_.served.basePath);
    if (!served) {
        return false;
    }
    path = std::move(*served);
    return true;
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
    const LinkTarget& target = TargetOf(value);
    std::string path;
    if (target.kind == LinkTarget::Kind::ThisPage) {
        path = document.path;
    } else if (!PathOf(base, target, path)) {
        path.clear();
    }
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

std::optional<std::string> LinkVerdicts::ExistingIgnoringCase(std::string_view testedPath) {
    // A missing target is often named again, and the answer stands for the run.
    if (inNoOtherCase_.Contains(testedPath)) {
        return std::nullopt;
    }
    std::string path(testedPath);
    if constexpr (kPathSeparator != '/') {
        std::replace(path.begin(), path.end(), kPathSeparator, '/');
    }
    std::string opened;
    if (!Exists(path, &opened, true)) {
        inNoOtherCase_.Insert(testedPath, 0);
        return std::nullopt;
    }
    return opened;
}

bool LinkVerdicts::Exists(const std::string& path, std::string* opened, bool ignoringCase) {
    if (rules_.reading == LinkReading::Plain) {
        return IsFile(path, opened, ignoringCase);
    }
    const bool namesFolder = path.ends_with('/');
    if (namesFolder) {
        return HasIndexPage(path, opened, ignoringCase);
    }
    if (IsFile(path, opened, ignoringCase)) {
        return true;
    }
    // A server of clean URLs tries the path with their extensions before it takes it for a
    // folder.
    std::string tried;
    for (const std::string& extension : rules_.served.cleanUrlExtensions) {
        tried = path;
        tried += extension;
        if (IsFile(tried, opened, ignoringCase)) {
            return true;
        }
    }
    // Not a file: a folder, if an index page is in it (when it is no folder, none is).
    return HasIndexPage(path + '/', opened, ignoringCase);
}

bool LinkVerdicts::HasIndexPage(const std::string& folder, std::string* opened, bool ignoringCase) {
    std::string index = folder;
    for (const std::string& name : rules_.indexNames) {
        index.resize(folder.size());
        index += name;
        if (IsFile(index, opened, ignoringCase)) {
            return true;
        }
    }
    return false;
}

bool LinkVerdicts::IsFile(const std::string& path, std::string* spelled, bool ignoringCase) {
    if (ignoringCase) {
        std::optional<std::string> listed = names_.SpellingIgnoringCase(path, CaseFrom(path));
        if (!listed || !files_.IsRegularFile(*listed)) {
            return false;
        }
        if (spelled != nullptr) {
            *spelled = std::move(*listed);
        }
        return true;
    }
    if (!files_.IsRegularFile(path) ||
        (rules_.exactCase && !names_.ListsAsWritten(path, CaseFrom(path)))) {
        return false;
    }
    if (spelled != nullptr) {
        *spelled = path;
    }
    return true;
}

std::size_t LinkVerdicts::CaseFrom(std::string_view path) const {
    const std::size_t shared = static_cast<std::size_t>(
        std::mismatch(path.begin(), path.end(), root_.begin(), root_.end()).first - path.begin());
    const std::size_t slash = path.substr(0, shared).rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

}  // namespace zarvelingtop
