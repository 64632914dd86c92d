/*
 * Walks directories through one shared loop that turns a failure to open or advance into an
 * IoError. On that loop rest the listing of a folder's HTML pages and the collecting of the
 * folders to search. A failure to tell the type of a single entry is not an error here.
 */
#include "read/HtmlFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/AsciiCase.h"
#include "util/IoError.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotList[] = "De directorie kan niet worden gelezen";

bool EndsWithIgnoringCase(std::string_view name, std::string_view lowerSuffix) {
    // The length is compared first, as the subtraction below would otherwise point before the
    // name's start.
    return name.size() >= lowerSuffix.size() &&
           std::equal(lowerSuffix.begin(), lowerSuffix.end(), name.end() - lowerSuffix.size(),
                      [](char suffix, char c) { return LowerAscii(c) == suffix; });
}

bool IsHtmlName(std::string_view name) {
    return EndsWithIgnoringCase(name, ".htm") || EndsWithIgnoringCase(name, ".html");
}

// Calls visit(name, entry) for every entry of the directory; any failure to read it is an
// IoError naming the directory.
template <typename Visit>
void ForEachEntry(const std::string& directory, Visit visit) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::directory_iterator entries(SystemPath(directory), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        visit(PathText(entries->path().filename()), *entries);
    }
    // A failed increment ends the loop just as the last entry does, so only error tells a partial
    // listing from a full one.
    if (error) {
        throw IoError(kCannotList, directory, error.message());
    }
}

}  // namespace

bool ListHtmlFiles(const std::string& directory, std::vector<std::string>& list) {
    const std::size_t before = list.size();
    ForEachEntry(directory, [&](const std::string& name, const auto& entry) {
        std::error_code ignored;
        // When the type cannot be told, is_directory answers false and the entry is listed.
        if (IsHtmlName(name) && !entry.is_directory(ignored)) {
            list.push_back(JoinPath(directory, name));
        }
    });
    return list.size() > before;
}

std::vector<std::string> ListDirectories(const std::string& startDirectory, bool recursive) {
    std::vector<std::string> directories{startDirectory};
    // The list grows while it is walked, so folders found are searched in turn, level by level.
    for (std::size_t next = 0; recursive && next < directories.size(); ++next) {
        // A copy, as push_back below may move the strings and leave a reference dangling.
        const std::string directory = directories[next];
        ForEachEntry(directory, [&](const std::string& name, const auto& entry) {
            std::error_code ignored;
            if (entry.is_directory(ignored) && !IsLink(entry)) {
                directories.push_back(JoinPath(directory, name));
            }
        });
    }
    return directories;
}

}  // namespace zarvelingtop
