#include "target/TargetBase.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "target/TargetPath.h"
#include "util/PathSyntax.h"
#include "util/WideText.h"

namespace zarvelingtop {

namespace {

// "C:" or "C:/" at the start of a path written with "/".
bool NamesDrive(std::string_view path) {
    const std::size_t root = RootLength(path);
    return (root == 2 || root == 3) && path[1] == ':';
}

std::string WithSlashes(std::string_view path) {
    std::string slashed(path);
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    return slashed;
}

}  // namespace

// A drive's current folder ("C:site\"), the current drive's root ("\site\") and the current
// folder ("site\") are the system's to complete.
std::string AbsoluteBase(std::string_view folder) {
    std::string base = WithSlashes(folder);
    if (RootLength(base) < 3) {
        const std::wstring wide = WideFromUtf8(folder.empty() ? std::string_view(".") : folder);
        const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
        std::wstring full(needed, L'\0');
        const DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
        if (needed == 0 || length == 0 || length >= needed) {
            return base;
        }
        full.resize(length);
        base = WithSlashes(Utf8FromWide(full));
    }
    if (!base.ends_with('/')) {
        base += '/';
    }
    return RemoveDotSegments(base);
}

void JoinToBase(std::string_view base, std::string_view target, std::string& joined) {
    if (NamesDrive(target)) {
        joined.assign(target);
        return;
    }
    joined.assign(base);
    joined += target;
}

std::string RootedOnBase(std::string_view base, std::string_view target) {
    if (RootLength(target) != 1) {
        return std::string(target);  // a drive or a share of its own
    }
    if (NamesDrive(target.substr(1))) {
        return std::string(target.substr(1));
    }
    // The root of the base's drive or share, less the "/" that the target begins with.
    const std::size_t baseRoot = RootLength(base);
    std::string joined(base.substr(0, baseRoot > 0 ? baseRoot - 1 : 0));
    return joined += target;
}

}  // namespace zarvelingtop
