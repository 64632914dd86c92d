/*
 * Checks the paths a user names and rewrites each page among them as a path below the start
 * directory. Both sides are first made absolute and normal, so that they can be compared by text
 * alone, without resolving links. Whether a file exists is asked only once its path has passed
 * that comparison, and the first page to fail a check ends the call with an IoError.
 */
#include "list/NamedPages.h"

#include <filesystem>
#include <system_error>

#include "list/HtmlFiles.h"
#include "util/IoError.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

namespace {

constexpr char kOutside[] = "De pagina ligt niet in de gecontroleerde directorie";
constexpr char kMissing[] = "De pagina bestaat niet";
constexpr char kNoFile[] = "De pagina is geen gewoon bestand";
constexpr char kCannotOpen[] = "Het bestand kan niet worden geopend";

// The path as the core keeps paths (see SystemPath.h), with the system's separator.
std::string Text(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The folder as an absolute path without "." or ".." and without a separator at its end, which
// the paths below it are compared with component by component.
std::filesystem::path Absolute(const std::string& path) {
    std::filesystem::path absolute = std::filesystem::absolute(SystemPath(path)).lexically_normal();
    // Normalising "/site/" keeps the last separator, as an empty file name; a bare root has no
    // relative path and stays whole.
    if (!absolute.has_filename() && absolute.has_relative_path()) {
        absolute = absolute.parent_path();
    }
    return absolute;
}

}  // namespace

std::vector<std::string> NamedPages(const std::string& startDirectory,
                                    const std::vector<std::string>& named,
                                    std::uint64_t& passedOver) {
    const std::filesystem::path folder = Absolute(startDirectory);
    std::vector<std::string> pages;
    for (const std::string& name : named) {
        if (!IsHtmlName(FileNameOf(name))) {
            ++passedOver;
            continue;
        }
        // With /site as the folder, /site/a/x.htm gives a/x.htm, while /other/x.htm gives
        // ../other/x.htm and is refused; different roots give an empty path.
        const std::filesystem::path below = Absolute(name).lexically_relative(folder);
        if (below.empty() || *below.begin() == ".." || below == ".") {
            throw IoError(kOutside, name, {});
        }
        std::error_code error;
        const std::filesystem::file_status status =
            std::filesystem::status(SystemPath(name), error);
        // Tested before error, which may be set for a missing file too.
        if (status.type() == std::filesystem::file_type::not_found) {
            throw IoError(kMissing, name, {});
        }
        if (error) {
            throw IoError(kCannotOpen, name, error.message());
        }
        if (!std::filesystem::is_regular_file(status)) {
            throw IoError(kNoFile, name, {});
        }
        pages.push_back(JoinPath(startDirectory, Text(below)));
    }
    return pages;
}

}  // namespace zarvelingtop
