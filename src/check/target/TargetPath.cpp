#include "target/TargetPath.h"

#include <vector>

#include "target/TargetBase.h"
#include "util/PathSyntax.h"

namespace zarvelingtop {

std::string ResolveTargetPath(const LinkTarget& target, std::string_view base,
                              std::string_view root) {
    switch (target.kind) {
        case LinkTarget::Kind::SiteRoot:
            return JoinToBase(root, std::string_view(RemoveDotSegments(target.path)).substr(1));
        case LinkTarget::Kind::Absolute:
            return RemoveDotSegments(RootedOnBase(base, target.path));
        default:
            return RemoveDotSegments(JoinToBase(base, target.path));
    }
}

namespace {

// Whether the path has a segment "." or "..": nearly no link has one, and such a path stays as it
// is.
bool HasDotSegment(std::string_view path) {
    for (std::size_t dot = path.find('.'); dot != std::string_view::npos;
         dot = path.find('.', dot + 1)) {
        if (dot > 0 && path[dot - 1] != '/') {
            continue;
        }
        const std::size_t end = dot + (dot + 1 < path.size() && path[dot + 1] == '.' ? 2 : 1);
        if (end == path.size() || path[end] == '/') {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string RemoveDotSegments(std::string_view path) {
    if (!HasDotSegment(path)) {
        return std::string(path);
    }
    const std::string_view root = path.substr(0, RootLength(path));
    const bool absolute = !root.empty();
    path.remove_prefix(root.size());
    std::vector<std::string_view> kept;
    bool namesFolder = false;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view segment = path.substr(from, slash - from);
        const bool last = slash == path.size();
        from = slash + 1;
        if (segment == "." || segment == "..") {
            if (segment == ".." && !kept.empty() && kept.back() != "..") {
                kept.pop_back();
            } else if (segment == ".." && !absolute) {
                kept.push_back(segment);
            }
            namesFolder = last;
            continue;
        }
        kept.push_back(segment);
    }
    std::string out(root);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (i > 0) {
            out += '/';
        }
        out += kept[i];
    }
    if (namesFolder && !out.empty() && !out.ends_with('/')) {
        out += '/';
    }
    return out;
}

}  // namespace zarvelingtop
