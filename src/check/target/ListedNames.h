#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "target/FolderListings.h"
#include "util/FlatStringMap.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The names of folders as their listings spell them, for the questions about the case of a
// target's letters: a file system may find a file by a name that its folder lists with other
// letters in another case (Windows and macOS do), and a server on Linux will not. Each folder is
// listed once, when it is first asked about; only the letters a to z have a case.
class ListedNames {
  public:
    explicit ListedNames(FolderListings& listings) : listings_(listings) {}

    // Whether every name of path after its first from bytes (a folder's path, ending in "/") is
    // listed by its folder exactly as written. A folder that cannot be listed does not say no.
    bool ListsAsWritten(std::string_view path, std::size_t from);

    // Path with every name after its first from bytes as its folder lists it, where a name is
    // listed only with its letters in another case (of several such, the first in byte order);
    // nothing when a name is not listed in any case. A folder that cannot be listed keeps the
    // name as written. Whether the path is there at all is the file system's to tell.
    std::optional<std::string> SpellingIgnoringCase(std::string_view path, std::size_t from);

  private:
    struct Folder {
        bool listed = false;
        const FlatStringMap* names = nullptr;  // every name as listed (FolderListings)
        // The listed names with a letter A to Z, each after its lowered spelling and a NUL, in
        // byte order: one text, where each starts. Most names have none, and need no entry
        // here: a folder of a hundred thousand pages is not kept twice.
        std::string withCapitals;
        std::vector<std::uint32_t> capitalStarts;
    };

    // The spelling of name as the folder lists it, or nothing when it does not in any case.
    static std::optional<std::string> ListedSpelling(const Folder& folder, std::string_view name);

    const Folder& FolderAt(std::string_view path);

    FolderListings& listings_;
    std::unordered_map<std::string, Folder, TransparentStringHash, std::equal_to<>> folders_;
};

}  // namespace zarvelingtop
