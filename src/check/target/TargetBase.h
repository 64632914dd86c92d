#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// Where a page's link targets start from, by this system's rules for roots.

// A page's folder (as the page's path gives it) as an absolute path written with "/" and ending
// in "/", its "." and ".." segments removed: a browser resolves a page's links against the page's
// absolute address, so ".." can take away the folders of a start directory given as a relative
// path too, and "./site" is the folder site, whose path begins with the site root's. Without a
// current directory the folder stays relative, and its leading ".." segments stay in the path.
std::string AbsoluteBase(std::string_view folder);

// A relative target (as LinkTargetOf gives it) after such a base, into joined (whose memory is
// kept from call to call). On Windows a target that begins with a drive ("D:/x.htm") is on that
// drive instead.
void JoinToBase(std::string_view base, std::string_view target, std::string& joined);

inline std::string JoinToBase(std::string_view base, std::string_view target) {
    std::string joined;
    JoinToBase(base, target, joined);
    return joined;
}

// The path of an absolute target read in a page of such a base: the target as it stands. On
// Windows one rooted at "/" alone is on the base's drive or share, and one whose first segment is
// a drive ("/D:/x.htm", as a file URL writes it) on that drive.
std::string RootedOnBase(std::string_view base, std::string_view target);

}  // namespace zarvelingtop
