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

}  // namespace

bool ListedNames::ListsAsWritten(std::string_view path, std::size_t from) {
    return ForEachName(path, from, [&](std::string_view folderPath, std::string_view name) {
        const Folder& folder = FolderAt(folderPath);
        if (!folder.listed) {
            return true;
        }
        const auto found = folder.names.find(Lowered(name));
        return found != folder.names.end() &&
               std::find(found->second.begin(), found->second.end(), name) != found->second.end();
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
            const auto listed = folder.names.find(Lowered(name));
            if (listed == folder.names.end()) {
                return false;
            }
            const std::vector<std::string>& names = listed->second;
            const std::string& chosen = std::find(names.begin(), names.end(), name) != names.end()
                                            ? std::string(name)
                                            : names.front();
            spelled.replace(folderPath.size(), name.size(), chosen);
            return true;
        });
    if (!found) {
        return std::nullopt;
    }
    return spelled;
}

const ListedNames::Folder& ListedNames::FolderAt(std::string_view path) {
    if (const auto found = folders_.find(path); found != folders_.end()) {
        return found->second;
    }
    Folder folder;
    std::size_t named = 0;
    const auto add = [&](std::string_view name) {
        folder.names[Lowered(name)].emplace_back(name);
        ++named;
        return true;
    };
    const FlatStringMap* entries = nullptr;
    folder.listed = listings_.Of(path, entries) == FolderListings::Outcome::Listed;
    if (folder.listed) {
        entries->ForEachKey(add);
    }
    // A listing keeps a name longer than its map holds whole only as its hash (a name only Windows
    // allows): such a folder is read again for its names.
    if (folder.listed && named < entries->size()) {
        folder.names.clear();
        FolderReader listing{std::string(path)};
        std::string_view name;
        FolderReader::Type type = FolderReader::Type::Unknown;
        while (listing.Next(name, type)) {
            add(name);
        }
        folder.listed = !listing.error();
    }
    if (!folder.listed) {
        folder.names.clear();
    }
    for (auto& [lowered, names] : folder.names) {
        std::sort(names.begin(), names.end());
    }
    return folders_.emplace(std::string(path), std::move(folder)).first->second;
}

}  // namespace zarvelingtop
