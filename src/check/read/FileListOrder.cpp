#include "read/FileListOrder.h"

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string_view>

#include "util/AsciiCase.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

bool CollatesAsBytes() {
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    return collation == nullptr || std::strcmp(collation, "C") == 0 ||
           std::strcmp(collation, "POSIX") == 0;
}

// The text with every letter in its lower case, as the locale's encoding reads it; bytes that are
// no character of that encoding stay as they are.
std::string Folded(std::string_view text) {
    std::string folded;
    folded.reserve(text.size());
    std::mbstate_t in{};
    for (std::size_t at = 0; at < text.size();) {
        // A byte below 0x80 at the start of a character is that character in every encoding a
        // locale uses here, and most names are nothing else: it needs no conversion, only the
        // locale's lower case (which in a Turkish locale is not always a byte below 0x80).
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80 && std::mbsinit(&in) != 0) {
            const std::wint_t lower = std::towlower(byte);
            if (lower < 0x80) {
                folded += static_cast<char>(lower);
                ++at;
                continue;
            }
        }
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &in);
        char encoded[MB_LEN_MAX];
        std::mbstate_t out{};
        const std::size_t written =
            length == 0 || length > text.size() - at  // a NUL, or no character
                ? static_cast<std::size_t>(-1)
                : std::wcrtomb(encoded, static_cast<wchar_t>(std::towlower(c)), &out);
        if (written == static_cast<std::size_t>(-1)) {
            in = {};
            folded += text[at++];
            continue;
        }
        folded.append(encoded, written);
        at += length;
    }
    return folded;
}

// Keys whose byte order is the order of their texts: the collation's transform of the folded
// text, or, in the C locale, the text with A to Z read as a to z.
class Collator {
  public:
    Collator() : bytes_(CollatesAsBytes()) {}

    void AppendKey(std::string_view text, std::string& keys) const {
        if (bytes_) {
            std::transform(text.begin(), text.end(), std::back_inserter(keys), LowerAscii);
            return;
        }
        const std::string folded = Folded(text);
        const std::size_t at = keys.size();
        keys.resize(at + std::strxfrm(nullptr, folded.c_str(), 0) + 1);
        keys.resize(at + std::strxfrm(keys.data() + at, folded.c_str(), keys.size() - at));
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
