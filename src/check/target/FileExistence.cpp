#include "target/FileExistence.h"

#include <string>

#include "util/AsciiCase.h"
#include "util/FolderReader.h"
#include "util/KeyedHash.h"
#include "util/PathSyntax.h"
#include "util/PathType.h"

namespace zarvelingtop {

namespace {

// Reading a directory entry costs a small part of a stat. A listing may read this many entries per
// name asked so far; a folder that holds more is left to individual questions until the names
// asked have grown by kListingGrowth, so that a huge folder with a few questions is never read
// whole and the reads given up on stay a fraction of the last one.
constexpr std::size_t kEntriesPerName = 64;
constexpr std::size_t kListingGrowth = 4;

}  // namespace

bool FileExistence::IsRegularFile(std::string_view path) {
    // A NUL (from %00) would cut the path short at the system call and test another file.
    if (path.find('\0') != std::string_view::npos) {
        return false;
    }
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) {
        return Remembered(folderless_, path, path);
    }
    const std::string_view folderPath = path.substr(0, slash + 1);
    const std::string_view name = path.substr(slash + 1);
    auto found = folders_.find(FolderKey(folderPath));
    if (found == folders_.end()) {
        if (!MayBeFolder(folderPath)) {
            return false;
        }
        found = folders_.emplace(FolderKey(folderPath), Folder()).first;
    }
    Folder& folder = found->second;
    if (const std::uint8_t* known = folder.answers.Find(name)) {
        return *known == kRegular;
    }
    if (!folder.listed && folder.listable &&
        (++folder.distinctNames >= folder.listAtNames || listings_.Kept(folderPath))) {
        TryToList(folder, folderPath);
    }
    if (!folder.listed) {
        return Remembered(folder.answers, name, path);
    }
    const std::uint8_t* entry = folder.entries->Find(name);
    if (entry == nullptr) {
        return false;
    }
    // The listing's type is the entry's own: a symbolic link is followed only when named.
    switch (static_cast<FolderReader::Type>(*entry)) {
        case FolderReader::Type::Regular:
            return true;
        case FolderReader::Type::Folder:  // never a regular file, but it may hold some
        case FolderReader::Type::Other:   // a device, a FIFO: never a regular file, and holds none
            return false;
        case FolderReader::Type::Link:
        case FolderReader::Type::Unknown:
            break;
    }
    return Remembered(folder.answers, name, path);
}

// Whether folderPath (ending in "/") may be a folder, by what the listing of the folder above it
// says, or of a folder a few further up when nothing is known of that one; unlisted, it may.
bool FileExistence::MayBeFolder(std::string_view folderPath) {
    // Missing folders come a few at a time ("gone/sub/page.htm/index.html"); a path of thousands
    // of them is asked rather than walked up, which would cost a lookup of each.
    constexpr int kFoldersUp = 8;
    std::string_view path = folderPath;
    for (int up = 0; up < kFoldersUp; ++up) {
        const std::string_view withoutSlash = path.substr(0, path.size() - 1);
        const std::size_t slash = withoutSlash.rfind('/');
        if (slash == std::string_view::npos) {
            return true;
        }
        const std::string_view name = withoutSlash.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") {
            return true;  // not a name a listing holds
        }
        path = withoutSlash.substr(0, slash + 1);
        const auto parent = folders_.find(FolderKey(path));
        if (parent == folders_.end()) {
            continue;
        }
        if (!parent->second.listed) {
            return true;
        }
        const std::uint8_t* entry = parent->second.entries->Find(name);
        return entry != nullptr &&
               static_cast<FolderReader::Type>(*entry) != FolderReader::Type::Regular &&
               static_cast<FolderReader::Type>(*entry) != FolderReader::Type::Other;
    }
    return true;
}

// A folder's path as its key in folders_, or past kWholeFolderBytes its keyed hash and length: a
// folder named by a value of a MiB takes no more room than any other.
std::string_view FileExistence::FolderKey(std::string_view folderPath) {
    return KeyedHash::BoundedKey(folderPath, kWholeFolderBytes, longFolderKey_);
}

bool FileExistence::Remembered(FlatStringMap& answers, std::string_view key,
                               std::string_view path) {
    if (const std::uint8_t* known = answers.Find(key)) {
        return *known == kRegular;
    }
    const bool regular = Ask(path);
    answers.Insert(key, regular ? kRegular : kNotRegular);
    return regular;
}

bool FileExistence::Ask(std::string_view path) {
    ++questionsAsked_;
    return TypeOfPath(path) == PathType::Regular;
}

void FileExistence::TryToList(Folder& folder, std::string_view folderPath) {
    const std::size_t readBefore = listings_.foldersRead();
    const FlatStringMap* entries = nullptr;
    const FolderListings::Outcome outcome =
        listings_.Of(folderPath, entries, kEntriesPerName * folder.distinctNames);
    questionsAsked_ += listings_.foldersRead() - readBefore;
    switch (outcome) {
        case FolderListings::Outcome::TooManyEntries:
            folder.listAtNames = folder.distinctNames * kListingGrowth;
            return;
        case FolderListings::Outcome::Unreadable:
            // e.g. a folder that may be searched but not read
            folder.listable = false;
            return;
        case FolderListings::Outcome::Listed:
            break;
    }
    if (MatchesWithoutRegardToCase(*entries, folderPath)) {
        folder.listable = false;
        return;
    }
    folder.entries = entries;
    folder.listed = true;
}

// On a file system that matches names without regard to case (a FAT or NTFS volume, a
// case-folding folder) "A.htm" opens the file listed as "a.htm", which the listing alone would
// not show. One name with its letters' case turned round tells.
bool FileExistence::MatchesWithoutRegardToCase(const FlatStringMap& entries,
                                               std::string_view folderPath) {
    bool matches = false;
    entries.ForEachKey([&](std::string_view name) {
        std::string turned(name);
        for (char& c : turned) {
            c = c == UpperAscii(c) ? LowerAscii(c) : UpperAscii(c);
        }
        if (turned == name || entries.Contains(turned)) {
            return true;  // go on to another name
        }
        ++questionsAsked_;
        matches = TypeOfPath(std::string(folderPath) + turned, LastLink::Kept) != PathType::Missing;
        return false;
    });
    return matches;
}

}  // namespace zarvelingtop
