#include "target/TargetPath.h"

#include <algorithm>

#include "target/ServedSite.h"
#include "target/TargetBase.h"
#include "util/PathSyntax.h"

namespace zarvelingtop {

std::string ResolveTargetPath(const LinkTarget& target, std::string_view base,
                              std::string_view root) {
    std::string path;
    ResolveTargetPath(target, base, root, path);
    return path;
}

void ResolveTargetPath(const LinkTarget& target, std::string_view base, std::string_view root,
                       std::string& path) {
    switch (target.kind) {
        case LinkTarget::Kind::SiteRoot:
            JoinToBase(root, std::string_view(RemoveDotSegments(target.path)).substr(1), path);
            return;
        case LinkTarget::Kind::Absolute:
            path = RootedOnBase(base, target.path);
            break;
        default:
            JoinToBase(base, target.path, path);
            break;
    }
    RemoveDotSegmentsInPlace(path);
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
    std::string removed(path);
    RemoveDotSegmentsInPlace(removed);
    return removed;
}

// The kept segments are written over the path from its start, joined by "/": what is written never
// reaches the segment being read, and the last kept segment starts after the last "/" written past
// the root, so dropping it needs no list of them.
void RemoveDotSegmentsInPlace(std::string& path) {
    const std::size_t rootSize = RootLength(path);
    const std::size_t firstDot = FirstDotSegment(path, rootSize);
    if (firstDot == std::string::npos) {
        return;
    }
    const bool absolute = rootSize > 0;
    // Those before the first dot segment are all kept, as they stand: a target joined to its
    // page's folder has most of its segments there.
    std::size_t written = rootSize;
    std::size_t kept = 0;
    if (firstDot > rootSize) {
        written = firstDot - 1;
        kept = 1 + static_cast<std::size_t>(
                       std::count(path.begin() + static_cast<std::ptrdiff_t>(rootSize),
                                  path.begin() + static_cast<std::ptrdiff_t>(written), '/'));
    }
    const auto lastKeptStart = [&] {
        return kept > 1 ? std::string_view(path.data(), written).rfind('/') + 1 : rootSize;
    };
    const auto keep = [&](std::size_t from, std::size_t size) {
        if (kept++ > 0) {
            path[written++] = '/';
        }
        std::char_traits<char>::move(path.data() + written, path.data() + from, size);
        written += size;
    };
    bool namesFolder = false;
    const std::size_t size = path.size();
    for (std::size_t from = firstDot; from <= size;) {
        const std::size_t slash = std::min(path.find('/', from), size);
        const std::string_view segment(path.data() + from, slash - from);
        const bool last = slash == size;
        const std::size_t segmentStart = from;
        from = slash + 1;
        if (segment == "." || segment == "..") {
            if (segment == ".." && kept > 0 &&
                std::string_view(path.data(), written).substr(lastKeptStart()) != "..") {
                // The segment goes, and with it the "/" that joined it to the one before.
                written = kept > 1 ? lastKeptStart() - 1 : rootSize;
                --kept;
            } else if (segment == ".." && !absolute) {
                keep(segmentStart, 2);
            }
            namesFolder = last;
            continue;
        }
        keep(segmentStart, segment.size());
    }
    path.resize(written);
    if (namesFolder && !path.empty() && !path.ends_with('/')) {
        path += '/';
    }
}

}  // namespace zarvelingtop
