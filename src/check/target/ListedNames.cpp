#include "target/ListedNames.h"

#include <algorithm>

#include "util/AsciiCase.h"
#include "util/FolderReader.h"

namespace zarvelingtop {

namespace {

std::string Lowered(std::string_view name) {
    std::string lowered(name);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), LowerAscii);
    return lowered;
}

// Calls visit(folder, name) for each name of path after from, with the path of its folder, until
// visit answers false; answers whether it went to the end.
template <typename Visit>
bool ForEachName(std::string_view path, std::size_t from, Visit visit) {
    for (std::size_t start = from; start < path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start && !visit(path.substr(0, start), path.substr(start, end - start))) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The entry of block that starts at start: a lowered name, a NUL and the name as listed.
std::string_view EntryAt(std::string_view block, std::uint32_t start) {
    const std::size_t end = block.find('\0', block.find('\0', start) + 1);
    return block.substr(start, end - start);
}

}  // namespace

bool ListedNames::ListsAsWritten(std::string_view path, std::size_t from) {
    return ForEachName(path, from, [&](std::string_view folderPath, std::string_view name) {
        const Folder& folder = FolderAt(folderPath);
        return !folder.listed || folder.names->Find(name) != nullptr;
    });
}

std::optional<std::string> ListedNames::SpellingIgnoringCase(std::string_view path,
                                                             std::size_t from) {
    std::string spelled(path);
    const bool found =
        ForEachName(path, from, [&](std::string_view folderPath, std::string_view name) {
            // The folders above are spelled as listed by now, and their paths keep their lengths.
            const Folder& folder = FolderAt(std::string_view(spelled).substr(0, folderPath.size()));
            if (!folder.listed) {
                return true;
            }
            const std::optional<std::string> listed = ListedSpelling(folder, name);
            if (!listed) {
                return false;
            }
            spelled.replace(folderPath.size(), name.size(), *listed);
            return true;
        });
    if (!found) {
        return std::nullopt;
    }
    return spelled;
}

// The name as written when listed so; else the first in byte order of those listed in another
// case: the name in lower case, or the first of those with capitals.
std::optional<std::string> ListedNames::ListedSpelling(const Folder& folder,
                                                       std::string_view name) {
    if (folder.names->Find(name) != nullptr) {
        return std::string(name);
    }
    std::string key = Lowered(name);
    std::optional<std::string> first;
    if (key != name && folder.names->Find(key) != nullptr) {
        first = key;
    }
    key += '\0';
    const std::string_view block = folder.withCapitals;
    const auto at = std::lower_bound(folder.capitalStarts.begin(), folder.capitalStarts.end(), key,
                                     [&](std::uint32_t start, const std::string& wanted) {
                                         return EntryAt(block, start) < wanted;
                                     });
    if (at != folder.capitalStarts.end()) {
        const std::string_view entry = EntryAt(block, *at);
        if (entry.starts_with(key) && (!first || entry.substr(key.size()) < *first)) {
            first = std::string(entry.substr(key.size()));
        }
    }
    return first;
}

const ListedNames::Folder& ListedNames::FolderAt(std::string_view path) {
    if (const auto found = folders_.find(path); found != folders_.end()) {
        return found->second;
    }
    Folder folder;
    folder.listed = listings_.Of(path, folder.names) == FolderListings::Outcome::Listed;
    std::size_t named = 0;
    const auto add = [&](std::string_view name) {
        ++named;
        if (std::any_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
            folder.capitalStarts.push_back(static_cast<std::uint32_t>(folder.withCapitals.size()));
            folder.withCapitals.append(Lowered(name)).append(1, '\0').append(name).append(1, '\0');
        }
        return true;
    };
    if (folder.listed) {
        folder.names->ForEachKey(add);
    }
    // A listing keeps a name longer than its map holds whole only as its hash (a name only
    // Windows allows): such a folder is read again for its names with capitals.
    if (folder.listed && named < folder.names->size()) {
        folder.withCapitals.clear();
        folder.capitalStarts.clear();
        FolderReader listing{std::string(path)};
        std::string_view name;
        FolderReader::Type type = FolderReader::Type::Unknown;
        while (listing.Next(name, type)) {
            add(name);
        }
        folder.listed = !listing.error();
    }
    const std::string_view block = folder.withCapitals;
    std::sort(
        folder.capitalStarts.begin(), folder.capitalStarts.end(),
        [&](std::uint32_t a, std::uint32_t b) { return EntryAt(block, a) < EntryAt(block, b); });
    return folders_.emplace(std::string(path), std::move(folder)).first->second;
}

}  // namespace zarvelingtop
