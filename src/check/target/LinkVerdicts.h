#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zarvelingtop {

// Decides whether a link value names a missing local file. A site's pages repeat the same values
// over and over, so each distinct value is decided once per folder and then only looked up; and
// each distinct path (folder and target) is asked of the file system once per run, also when
// values that differ (a.htm, a.htm#top) lead to it. An absolute target is one path from every
// folder. Other spellings of one file (./a.htm, ../top/a.htm) are other paths.
class LinkVerdicts {
  public:
    // Whether the value, read in a page of the folder (ending in "/", or empty), names a local
    // file that does not exist (a regular file, following symbolic links). A value the skip rules
    // pass over names none.
    bool NamesMissingFile(std::string_view folder, std::string_view value);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Answers = std::unordered_map<std::string, bool, Hash, std::equal_to<>>;

    // What is known in one folder. Most values are their own target (a.htm names a.htm), and then
    // the value's verdict is the answer for that target too: one entry serves both, which keeps a
    // site of many distinct links as small as its list of targets.
    struct Folder {
        Answers valueMissing;
        // Targets that, read as values, would not name themselves ("a.htm#b" stands for the
        // target "a.htm#b", read from "a.htm%23b").
        Answers otherTargetMissing;
    };

    Folder& FolderOf(std::string_view folder);
    bool TargetMissing(std::string_view folder, const std::string& target);

    std::unordered_map<std::string, Folder, Hash, std::equal_to<>> folders_;
    // Pages come folder by folder, so the folder of the last question is nearly always the next's.
    const std::string* lastFolderName_ = nullptr;
    Folder* lastFolder_ = nullptr;
};

}  // namespace zarvelingtop
