#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "target/FileExistence.h"
#include "util/FlatStringMap.h"
#include "util/LinkReading.h"

namespace zarvelingtop {

// The names of a folder's index page, when a run names none.
inline constexpr std::array<std::string_view, 2> kDefaultIndexNames = {"index.html", "index.htm"};

// How a run decides what its link values name.
struct LinkRules {
    LinkReading reading = LinkReading::Plain;
    // Read as HTML: the folder that values beginning with a single "/" start from (absolute, or
    // relative to the current directory).
    std::string siteRoot = "/";
    // Read as HTML: the names of a folder's index page, which a link to the folder opens.
    std::vector<std::string> indexNames{kDefaultIndexNames.begin(), kDefaultIndexNames.end()};
};

// Decides whether a link value names a missing local target. A site's pages repeat the same values
// over and over, so each distinct value is decided once per base and then only looked up. The
// target's path is resolved as a browser resolves it (against the page's folder, or the base its
// base element names, dot segments removed in the text), so every spelling of one file (a.htm,
// ./a.htm, ../top/a.htm, an absolute path) is one question to the file system, asked once per run.
//
// By the plain rule a target exists when a regular file is there (symbolic links followed); a
// folder does not count. Read as HTML, a target that names a folder (its path ends in "/", or it
// is a folder) exists when the folder holds one of the index pages.
class LinkVerdicts {
  public:
    explicit LinkVerdicts(LinkRules rules = {});

    // Where values are read from, with the verdicts of the values read there: values of pages
    // with the same base share them.
    struct Base {
        std::string folder;  // absolute, ending in "/"
        bool local = true;   // false: a base element named a web address, so only file: URLs are
                             // local
        FlatStringMap valueMissing;  // 1: the value names a missing target
    };

    // The base of the pages of a folder (as a page's path gives it, ending in "/", or empty).
    Base& BaseOfPage(std::string_view folder);
    // The base that a page of the folder gets from its base element's value (decoded).
    Base& BaseOfElement(std::string_view folder, std::string_view value);

    // Whether the value (decoded as the run reads it), read against base, names a local target
    // that is missing. A value the rules pass over names none.
    bool NamesMissingTarget(Base& base, std::string_view value);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    Base& BaseAt(std::string folder);
    bool Exists(const std::string& path);

    const LinkRules rules_;
    const std::string root_;  // the site root, absolute, ending in "/"
    std::unordered_map<std::string, Base, Hash, std::equal_to<>> bases_;  // by folder
    Base elsewhere_{{}, false, {}};
    std::unordered_map<std::string, Base*, Hash, std::equal_to<>> pageFolders_;
    // Pages come folder by folder, so the folder of the last question is nearly always the next's.
    const std::string* lastFolderName_ = nullptr;
    Base* lastBase_ = nullptr;
    FileExistence files_;
};

}  // namespace zarvelingtop
