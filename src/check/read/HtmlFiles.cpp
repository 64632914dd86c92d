#include "read/HtmlFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "util/AsciiCase.h"
#include "util/IoError.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotList[] = "De directorie kan niet worden gelezen";

bool EndsWithIgnoringCase(std::string_view name, std::string_view lowerSuffix) {
    return name.size() >= lowerSuffix.size() &&
           std::equal(lowerSuffix.begin(), lowerSuffix.end(), name.end() - lowerSuffix.size(),
                      [](char suffix, char c) { return LowerAscii(c) == suffix; });
}

// Byte order of the texts with A to Z read as a to z.
int CompareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(LowerAscii(a[i]));
        const auto y = static_cast<unsigned char>(LowerAscii(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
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
    fs::directory_iterator entries(fs::path(directory), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        visit(entries->path().filename().string(), *entries);
    }
    if (error) {
        throw IoError(kCannotList, directory, error.message());
    }
}

}  // namespace

bool ListHtmlFiles(const std::string& directory, std::vector<std::string>& list) {
    const std::size_t before = list.size();
    ForEachEntry(directory, [&](const std::string& name, const auto& entry) {
        std::error_code ignored;
        if (IsHtmlName(name) && !entry.is_directory(ignored)) {
            list.push_back(JoinPath(directory, name));
        }
    });
    return list.size() > before;
}

std::vector<std::string> ListDirectories(const std::string& startDirectory, bool recursive) {
    std::vector<std::string> directories{startDirectory};
    for (std::size_t next = 0; recursive && next < directories.size(); ++next) {
        const std::string directory = directories[next];
        ForEachEntry(directory, [&](const std::string& name, const auto& entry) {
            std::error_code ignored;
            if (!entry.is_symlink(ignored) && entry.is_directory(ignored)) {
                directories.push_back(JoinPath(directory, name));
            }
        });
    }
    return directories;
}

void SortFileList(std::vector<std::string>& list) {
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        const int folded = CompareFolded(a, b);
        return folded != 0 ? folded < 0 : a < b;
    });
}

}  // namespace zarvelingtop
