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

bool ListHtmlFiles(const std::string& directory, std::vector<std::string>& list) {
    const std::size_t before = list.size();
    ForEachEntry(directory, [&](std::string_view name, FolderReader::Type type) {
        if (IsHtmlName(name)) {
            std::string path = JoinPath(directory, name);
            if (!LeadsToFolder(path, type)) {
                list.push_back(std::move(path));
            }
        }
    });
    return list.size() > before;
}

std::vector<std::string> ListDirectories(const std::string& startDirectory, bool recursive) {
    std::vector<std::string> directories{startDirectory};
    for (std::size_t next = 0; recursive && next < directories.size(); ++next) {
        const std::string directory = directories[next];
        ForEachEntry(directory, [&](std::string_view name, FolderReader::Type type) {
            std::string path = JoinPath(directory, name);
            // Links to folders are not followed. An entry of unknown type is looked at without
            // following it.
            std::error_code ignored;
            if (type == FolderReader::Type::Folder ||
                (type == FolderReader::Type::Unknown &&
                 std::filesystem::is_directory(
                     std::filesystem::symlink_status(SystemPath(path), ignored)))) {
                directories.push_back(std::move(path));
            }
        });
    }
    return directories;
}

}  // namespace zarvelingtop
