#pragma once

#include <string>
#include <string_view>

namespace zarvelingtop {

// A pattern for pages by their path below the start directory, as a line of a .gitignore file
// reads: "*" stands for any characters but "/", "?" for one, "[abc]", "[a-z]" and "[!a-z]" (or
// "[^a-z]") for one of a set, "\" makes the character after it plain; "**" as a whole component
// stands for any number of folders ("**/x.html", "docs/**", "a/**/b.html"). A pattern without a
// "/" but at its end matches the name of a page or of any folder above it, at any depth
// ("genindex.html", "_static"); one with a "/" matches the path from the start directory (a "/"
// at its start says so alone: "/index.html"). A "/" at the end matches folders only
// ("api/": every page below a folder named api). A page is matched when its path or a folder
// above it is.
class PagePattern {
  public:
    explicit PagePattern(std::string_view pattern);

    // Whether the page at path (below the start directory, components separated by "/") matches.
    bool Matches(std::string_view path) const;

  private:
    std::string pattern_;  // without the "/" at its start or end
    bool anchored_ = false;
    bool foldersOnly_ = false;
};

}  // namespace zarvelingtop
