#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "target/FolderListings.h"
#include "util/FlatStringMap.h"
#include "util/PathSyntax.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// Answers whether a regular file is at a path (symbolic links followed; a folder does not count),
// exactly as a stat of the path would, whatever its length (TypeOfPath), asking the file system
// as little as it can. Where the system cannot tell (no descriptor left, say) it throws IoError
// rather than take the target for missing. Each path is
// asked once; the first answer stands for the rest of the run, so a run sees one state of the
// site. A folder that many questions go to is listed once (names and types from one directory
// read) instead of asked name by name: only names that the listing cannot type (symbolic links,
// file systems without types) are asked one by one. A folder that cannot be listed, or whose
// names match without regard to case, is asked name by name, and so is every folder on Windows,
// where a file is found by more than the name that a listing shows. A path inside a folder that a
// listed folder does not hold (as "gone.htm/index.html" or "gone/x.htm") needs no question at all.
// A folder listed for the pages (kept in listings) answers from its first question.
class FileExistence {
  public:
    explicit FileExistence(FolderListings& listings) : listings_(listings) {}

    // Throws IoError as TypeOfPath does.
    bool IsRegularFile(std::string_view path);

    // The number of questions the file system has been asked: stats and folder listings. Only the
    // tests need it.
    std::size_t questionsAsked() const { return questionsAsked_; }

  private:
    enum Answer : std::uint8_t { kNotRegular, kRegular };

    // A folder is listed once this many of its names have been asked about: a folder that gets
    // only a few questions is cheaper to ask name by name.
    static constexpr std::size_t kNamesBeforeListing = 8;

    struct Folder {
        // The answers given from stats (an Answer each), kept also once the folder is listed:
        // they stand.
        FlatStringMap answers;
        std::size_t distinctNames = 0;
        std::size_t listAtNames = kNamesBeforeListing;
        bool listed = false;
        bool listable = kFilesFoundByListedNameOnly;
        // Once listed: its names, each with the type the listing tells (FolderReader::Type).
        const FlatStringMap* entries = nullptr;
    };

    // Folders are kept by their path up to this many bytes, by its keyed hash beyond.
    static constexpr std::size_t kWholeFolderBytes = 4096;

    std::string_view FolderKey(std::string_view folderPath);
    bool MayBeFolder(std::string_view folderPath);
    bool Remembered(FlatStringMap& answers, std::string_view key, std::string_view path);
    bool Ask(std::string_view path);
    void TryToList(Folder& folder, std::string_view folderPath);
    bool MatchesWithoutRegardToCase(const FlatStringMap& entries, std::string_view folderPath);

    FolderListings& listings_;
    std::unordered_map<std::string, Folder, TransparentStringHash, std::equal_to<>> folders_;
    std::string longFolderKey_;  // the last FolderKey made for a long path
    FlatStringMap folderless_;   // paths without a "/" or ending in one
    std::size_t questionsAsked_ = 0;
};

}  // namespace zarvelingtop
