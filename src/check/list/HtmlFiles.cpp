#include "list/HtmlFiles.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>

#include "util/AsciiCase.h"
#include "util/FolderReader.h"
#include "util/IoError.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotList[] = "De directorie kan niet worden gelezen";

// Calls visit(name, type) for every entry of the directory; any failure to read it is an IoError
// naming the directory.
template <typename Visit>
void ForEachEntry(const std::string& directory, Visit visit) {
    FolderReader folder(directory);
    std::string_view name;
    FolderReader::Type type = FolderReader::Type::Unknown;
    while (folder.Next(name, type)) {
        visit(name, type);
    }
    if (folder.error()) {
        throw IoError(kCannotList, directory, folder.error().message());
    }
}

// Whether the entry is a folder, or leads to one; only an entry whose type the listing does not
// tell, or a link, is asked about.
bool LeadsToFolder(const std::string& path, FolderReader::Type type) {
    if (type != FolderReader::Type::Link && type != FolderReader::Type::Unknown) {
        return type == FolderReader::Type::Folder;
    }
    std::error_code ignored;
    return std::filesystem::is_directory(SystemPath(path), ignored);
}

}  // namespace

bool IsHtmlName(std::string_view name) {
    return EndsWithIgnoringCase(name, ".htm") || EndsWithIgnoringCase(name, ".html");
}

void ListPages(const std::string& startDirectory, bool recursive, std::vector<std::string>& pages,
               const FolderListingSink& keep) {
    std::vector<std::string> folders{startDirectory};
    for (std::size_t next = 0; next < folders.size(); ++next) {
        const std::string folder = folders[next];
        FlatStringMap entries;
        bool whole = static_cast<bool>(keep);  // every name in entries
        ForEachEntry(folder, [&](std::string_view name, FolderReader::Type type) {
            whole = whole && entries.Insert(name, static_cast<std::uint8_t>(type));
            // Links to folders are not followed. An entry of unknown type is looked at without
            // following it.
            std::error_code ignored;
            if (recursive && (type == FolderReader::Type::Folder ||
                              (type == FolderReader::Type::Unknown &&
                               std::filesystem::is_directory(std::filesystem::symlink_status(
                                   SystemPath(JoinPath(folder, name)), ignored))))) {
                folders.push_back(JoinPath(folder, name));
            }
            if (IsHtmlName(name)) {
                std::string path = JoinPath(folder, name);
                if (!LeadsToFolder(path, type)) {
                    pages.push_back(std::move(path));
                }
            }
        });
        if (whole) {
            keep(folder, std::move(entries));
        }
    }
}

}  // namespace zarvelingtop
