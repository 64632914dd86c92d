#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>

#include "util/FlatStringMap.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The folders of a run as their listings give them, each folder read once however many ask: the
// names of its entries, each with the type the listing tells (a FolderReader::Type). A folder read
// to list the pages is kept here too, so that the questions about targets read no folder again:
// reading a folder of a hundred entries costs about what opening and reading twenty pages does.
// Folders are named by their path, written with "/" and ending in one; a path that holds a NUL
// byte (which the system would cut short there) names none.
class FolderListings {
  public:
    enum class Outcome : std::uint8_t { Listed, TooManyEntries, Unreadable };

    // Keeps a folder's listing read elsewhere.
    void Keep(std::string path, FlatStringMap entries);

    bool Kept(std::string_view path);

    // The listing of the folder at path, read now unless kept. Gives up on a folder of more than
    // mostEntries entries (kept once a call allows them all), and on one that cannot be read whole
    // (then never again read).
    Outcome Of(std::string_view path, const FlatStringMap*& entries,
               std::size_t mostEntries = std::numeric_limits<std::size_t>::max());

    // The number of folders read here. Only the tests need it.
    std::size_t foldersRead() const { return foldersRead_; }

  private:
    struct Listing {
        FlatStringMap entries;
        bool readable = true;
    };

    // Folders are kept by their path up to this many bytes, by its keyed hash beyond.
    static constexpr std::size_t kWholePathBytes = 4096;

    std::string_view KeyOf(std::string_view path);

    // By KeyOf(path), each node staying where it is, so that entries given out stay valid.
    std::unordered_map<std::string, Listing, TransparentStringHash, std::equal_to<>> listings_;
    std::string longKey_;  // the last KeyOf made for a long path
    std::size_t foldersRead_ = 0;
};

}  // namespace zarvelingtop
