/*
 * Reads a folder into a map when first asked and answers from that map afterwards, a failed read
 * included. Keep and Of fill the same store, so a folder given to Keep costs Of no read.
 */
#include "target/FolderListings.h"

#include <utility>

#include "util/FolderReader.h"
#include "util/KeyedHash.h"

namespace zarvelingtop {

void FolderListings::Keep(std::string path, FlatStringMap entries) {
    if (path.find('\0') == std::string::npos) {
        // A listing already stored under this key stays untouched, so entries that Of has pointed
        // a caller to do not change.
        listings_.try_emplace(std::string(KeyOf(path)), Listing{std::move(entries), true});
    }
}

bool FolderListings::Kept(std::string_view path) {
    return listings_.contains(KeyOf(path));
}

FolderListings::Outcome FolderListings::Of(std::string_view path, const FlatStringMap*& entries,
                                           std::size_t mostEntries) {
    if (path.find('\0') != std::string_view::npos) {
        return Outcome::Unreadable;
    }
    if (const auto kept = listings_.find(KeyOf(path)); kept != listings_.end()) {
        entries = &kept->second.entries;
        return kept->second.readable ? Outcome::Listed : Outcome::Unreadable;
    }
    ++foldersRead_;
    Listing listing;
    FolderReader folder{std::string(path)};
    std::string_view name;
    FolderReader::Type type = FolderReader::Type::Unknown;
    std::size_t read = 0;
    while (folder.Next(name, type)) {
        // With a limit of 512 the 513th entry ends the reading; nothing is stored, so a later call
        // reads from the start.
        if (++read > mostEntries) {
            return Outcome::TooManyEntries;
        }
        // More names than a map holds (4 GiB of them) make a listing no better than none.
        if (!listing.entries.Insert(name, static_cast<std::uint8_t>(type))) {
            listing.readable = false;
            break;
        }
    }
    // Names read before a failure are dropped, since a partial listing would make existing files
    // look missing.
    if (folder.error() || !listing.readable) {
        listing = {FlatStringMap(), false};
    }
    const auto stored = listings_.emplace(std::string(KeyOf(path)), std::move(listing)).first;
    entries = &stored->second.entries;
    return stored->second.readable ? Outcome::Listed : Outcome::Unreadable;
}

std::string_view FolderListings::KeyOf(std::string_view path) {
    return KeyedHash::BoundedKey(path, kWholePathBytes, longKey_);
}

}  // namespace zarvelingtop
