#include "target/FileExistence.h"

#include <filesystem>
#include <system_error>

#include "util/AsciiCase.h"

namespace zarvelingtop {

namespace {

namespace fs = std::filesystem;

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
        const auto known = folderless_.find(path);
        if (known != folderless_.end()) {
            return known->second;
        }
        const bool regular = Ask(std::string(path));
        folderless_.emplace(path, regular);
        return regular;
    }
    const std::string_view folderPath = path.substr(0, slash + 1);
    const std::string_view name = path.substr(slash + 1);
    auto found = folders_.find(folderPath);
    if (found == folders_.end()) {
        found = folders_.emplace(folderPath, Folder()).first;
    }
    Folder& folder = found->second;
    const auto known = folder.answers.find(name);
    if (known != folder.answers.end()) {
        return known->second;
    }
    if (!folder.listed && folder.listable && ++folder.distinctNames >= folder.listAtNames) {
        TryToList(folder, folderPath);
    }
    if (folder.listed) {
        return AnswerFromListing(folder, folderPath, name);
    }
    const bool regular = Ask(std::string(path));
    folder.answers.emplace(name, regular);
    return regular;
}

bool FileExistence::Ask(const std::string& path) {
    ++questionsAsked_;
    std::error_code ignored;
    return fs::is_regular_file(fs::path(path), ignored);
}

bool FileExistence::AnswerFromListing(Folder& folder, std::string_view folderPath,
                                      std::string_view name) {
    const auto entry = folder.entries.find(name);
    if (entry == folder.entries.end()) {
        return false;
    }
    if (entry->second == Entry::AskWhenNamed) {
        entry->second =
            Ask(std::string(folderPath) + std::string(name)) ? Entry::Regular : Entry::NotRegular;
    }
    return entry->second == Entry::Regular;
}

void FileExistence::TryToList(Folder& folder, std::string_view folderPath) {
    ++questionsAsked_;
    const std::size_t budget = kEntriesPerName * folder.distinctNames;
    Map<Entry> entries;
    std::error_code error;
    fs::directory_iterator listing(fs::path(folderPath), error);
    std::size_t read = 0;
    for (; !error && listing != fs::directory_iterator(); listing.increment(error)) {
        if (++read > budget) {
            folder.listAtNames = folder.distinctNames * kListingGrowth;
            return;
        }
        // The listing's type is the entry's own: a symbolic link is followed only when named.
        std::error_code typeError;
        Entry entry = Entry::AskWhenNamed;
        if (!listing->is_symlink(typeError) && !typeError) {
            const bool regular = listing->is_regular_file(typeError);
            if (!typeError && !regular) {
                continue;  // a folder, a device, a FIFO: never a regular file
            }
            entry = typeError ? Entry::AskWhenNamed : Entry::Regular;
        }
        const std::string& native = listing->path().native();
        entries.emplace(native.substr(native.rfind('/') + 1), entry);
    }
    if (error) {
        folder.listable = false;  // e.g. a folder that may be searched but not read
        return;
    }
    folder.entries = std::move(entries);
    if (MatchesWithoutRegardToCase(folder, folderPath)) {
        folder.entries = {};
        folder.listable = false;
        return;
    }
    folder.listed = true;
}

// On a file system that matches names without regard to case (a FAT or NTFS volume, a
// case-folding folder) "A.htm" opens the file listed as "a.htm", which the listing alone would
// not show. One name with its letters' case turned round tells.
bool FileExistence::MatchesWithoutRegardToCase(const Folder& folder, std::string_view folderPath) {
    for (const auto& [name, entry] : folder.entries) {
        std::string turned = name;
        for (char& c : turned) {
            c = c == UpperAscii(c) ? LowerAscii(c) : UpperAscii(c);
        }
        if (turned == name || folder.entries.contains(turned)) {
            continue;
        }
        ++questionsAsked_;
        std::error_code ignored;
        return fs::exists(fs::symlink_status(fs::path(std::string(folderPath) + turned), ignored));
    }
    return false;
}

}  // namespace zarvelingtop
