#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "target/FileExistence.h"
#include "util/FlatStringMap.h"

namespace zarvelingtop {

// Decides whether a link value names a missing local file. A site's pages repeat the same values
// over and over, so each distinct value is decided once per folder and then only looked up. The
// target's path is resolved as a browser resolves it (against the page's folder, dot segments
// removed in the text), so every spelling of one file (a.htm, ./a.htm, ../top/a.htm, an absolute
// path) is one question to the file system, asked once per run.
class LinkVerdicts {
  public:
    // Whether the value, read in a page of the folder (as the page's path gives it, ending in "/",
    // or empty), names a local file that does not exist (a regular file, following symbolic
    // links). A value the skip rules pass over names none.
    bool NamesMissingFile(std::string_view folder, std::string_view value);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    struct Folder {
        std::string base;            // the folder as an absolute path, ending in "/"
        FlatStringMap valueMissing;  // 1: the value names a missing file
    };

    Folder& FolderOf(std::string_view folder);

    std::unordered_map<std::string, Folder, Hash, std::equal_to<>> folders_;
    // Pages come folder by folder, so the folder of the last question is nearly always the next's.
    const std::string* lastFolderName_ = nullptr;
    Folder* lastFolder_ = nullptr;
    FileExistence files_;
};

}  // namespace zarvelingtop
