#include "list/FileListOrder.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <map>
#include <string_view>

#include "list/CollationKey.h"
#include "util/AsciiCase.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

bool CollatesAsBytes() {
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    return collation == nullptr || std::strcmp(collation, "C") == 0 ||
           std::strcmp(collation, "POSIX") == 0;
}

// Keys whose byte order is the order of their texts: the collation's key, or, in the C locale,
// the text with A to Z read as a to z.
class Collator {
  public:
    Collator() : bytes_(CollatesAsBytes()) {}

    void AppendKey(std::string_view text, std::string& keys) const {
        if (bytes_) {
            std::transform(text.begin(), text.end(), std::back_inserter(keys), LowerAscii);
            return;
        }
        AppendCollationKey(text, keys);
    }

  private:
    bool bytes_;
};

}  // namespace

void SortFileList(std::vector<std::string>& list) {
    const Collator collator;
    // The keys of all names lie in one block: a key can be several times its name's size, and a
    // folder may hold a hundred thousand pages.
    std::string keys;
    std::map<std::string_view, std::size_t> folderRanks;
    struct Entry {
        std::size_t folderRank;
        std::size_t keyStart;
        std::size_t keyLength;
        std::string* path;
    };
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (std::string& path : list) {
        folderRanks.emplace(FolderPrefixOf(path), 0);
        const std::size_t start = keys.size();
        collator.AppendKey(FileNameOf(path), keys);
        entries.push_back({0, start, keys.size() - start, &path});
    }
    std::vector<std::pair<std::string, std::string_view>> folders;
    for (const auto& [folder, rank] : folderRanks) {
        std::string key;
        collator.AppendKey(folder, key);
        folders.emplace_back(std::move(key), folder);
    }
    std::sort(folders.begin(), folders.end());
    for (std::size_t rank = 0; rank < folders.size(); ++rank) {
        folderRanks[folders[rank].second] = rank;
    }
    for (Entry& entry : entries) {
        entry.folderRank = folderRanks[FolderPrefixOf(*entry.path)];
    }
    const auto keyOf = [&](const Entry& entry) {
        return std::string_view(keys).substr(entry.keyStart, entry.keyLength);
    };
    std::sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        if (a.folderRank != b.folderRank) {
            return a.folderRank < b.folderRank;
        }
        const int byKey = keyOf(a).compare(keyOf(b));
        return byKey != 0 ? byKey < 0 : *a.path < *b.path;
    });
    std::vector<std::string> sorted;
    sorted.reserve(list.size());
    for (const Entry& entry : entries) {
        sorted.push_back(std::move(*entry.path));
    }
    list = std::move(sorted);
}

}  // namespace zarvelingtop
