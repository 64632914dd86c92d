#include "target/TargetPath.h"

#include <algorithm>

#include "target/ServedSite.h"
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

std::optional<std::string> ResolveServedPath(const LinkTarget& target, std::string_view base,
                                             std::string_view root, std::string_view basePath) {
    std::string address;  // the target's path on its host
    if (target.kind == LinkTarget::Kind::SiteRoot) {
        address = RemoveDotSegments(target.path);
    } else if (target.kind == LinkTarget::Kind::Relative && base.starts_with(root)) {
        std::string joined = JoinToBase(base, target.path);
        if (!joined.starts_with(base)) {
            return ResolveTargetPath(target, base, root);  // a drive of its own, on Windows
        }
        address = basePath;
        address.append(joined, root.size());
        address = RemoveDotSegments(address);
    } else {
        return ResolveTargetPath(target, base, root);
    }
    const auto below = PathBelow(address, basePath);
    if (!below) {
        return std::nullopt;
    }
    return JoinToBase(root, *below);
}

std::string RelativePath(std::string_view folder, std::string_view path) {
    const std::size_t root = RootLength(folder);
    if (root == 0 || root != RootLength(path) || folder.substr(0, root) != path.substr(0, root)) {
        return std::string(path);
    }
    const std::size_t shared = static_cast<std::size_t>(
        std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first -
        folder.begin());
    const std::size_t common = std::max(folder.substr(0, shared).rfind('/') + 1, root);
    std::string relative;
    for (std::size_t at = common; at < folder.size(); ++at) {
        if (folder[at] == '/') {
            relative += "../";
        }
    }
    relative += path.substr(common);
    return relative;
}

namespace {

// Where the path's first segment "." or ".." from from on starts (a segment starts there), or npos:
// nearly no link has one, and such a path stays as it is.
std::size_t FirstDotSegment(std::string_view path, std::size_t from) {
    for (std::size_t dot = path.find('.', from); dot != std::string_view::npos;
         dot = path.find('.', dot + 1)) {
        if (dot > 0 && path[dot - 1] != '/') {
            continue;
        }
        const std::size_t end = dot + (dot + 1 < path.size() && path[dot + 1] == '.' ? 2 : 1);
        if (end == path.size() || path[end] == '/') {
            return dot;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string RemoveDotSegments(std::string_view path) {
    const std::size_t rootSize = RootLength(path);
    const std::size_t firstDot = FirstDotSegment(path, rootSize);
    if (firstDot == std::string_view::npos) {
        return std::string(path);
    }
    const bool absolute = rootSize > 0;
    // The kept segments are written straight into out, joined by "/": the last of them starts
    // after out's last "/" past the root, so dropping it needs no list of them. Those before the
    // first dot segment are all kept, as they stand: a target joined to its page's folder has
    // most of its segments there.
    std::string out;
    out.reserve(path.size());
    std::size_t kept = 0;
    if (firstDot > rootSize) {
        const std::string_view before = path.substr(rootSize, firstDot - 1 - rootSize);
        out.append(path.substr(0, firstDot - 1));
        kept = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '/'));
    } else {
        out.append(path.substr(0, rootSize));
    }
    path.remove_prefix(firstDot);
    const auto lastKeptStart = [&] {
        const std::size_t slash = out.rfind('/');
        return kept > 1 ? slash + 1 : rootSize;
    };
    bool namesFolder = false;
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t slash = std::min(path.find('/', from), path.size());
        const std::string_view segment = path.substr(from, slash - from);
        const bool last = slash == path.size();
        from = slash + 1;
        if (segment == "." || segment == "..") {
            if (segment == ".." && kept > 0 &&
                std::string_view(out).substr(lastKeptStart()) != "..") {
                // The segment goes, and with it the "/" that joined it to the one before.
                out.resize(kept > 1 ? lastKeptStart() - 1 : rootSize);
                --kept;
            } else if (segment == ".." && !absolute) {
                if (kept++ > 0) {
                    out += '/';
                }
                out += segment;
            }
            namesFolder = last;
            continue;
        }
        if (kept++ > 0) {
            out += '/';
        }
        out += segment;
    }
    if (namesFolder && !out.empty() && !out.ends_with('/')) {
        out += '/';
    }
    return out;
}

}  // namespace zarvelingtop
