#include "read/HtmlFiles.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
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

// The key under which the user's collation sorts the text without regard to case. Bytes that are
// no character of the locale's encoding keep a place of their own.
std::wstring CollationKey(const std::string& text) {
    constexpr wchar_t kUndecodable = 0x10FF00;
    std::wstring folded;
    folded.reserve(text.size());
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        wchar_t c = 0;
        const std::size_t length = std::mbrtowc(&c, text.data() + at, text.size() - at, &state);
        if (length == 0 || length > text.size() - at) {  // NUL, or not a character
            state = {};
            folded += static_cast<wchar_t>(kUndecodable + static_cast<unsigned char>(text[at]));
            ++at;
            continue;
        }
        folded += static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
        at += length;
    }
    std::wstring key(std::wcsxfrm(nullptr, folded.c_str(), 0) + 1, L'\0');
    key.resize(std::wcsxfrm(key.data(), folded.c_str(), key.size()));
    return key;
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
    const char* collation = std::setlocale(LC_COLLATE, nullptr);
    if (collation == nullptr || std::strcmp(collation, "C") == 0 ||
        std::strcmp(collation, "POSIX") == 0) {
        std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
            const int folded = CompareFolded(a, b);
            return folded != 0 ? folded < 0 : a < b;
        });
        return;
    }
    // A collation key per path, made once: comparing through the locale at every step of the
    // sort would cost far more on a folder of many pages.
    std::vector<std::pair<std::wstring, std::string>> keyed;
    keyed.reserve(list.size());
    for (std::string& path : list) {
        keyed.emplace_back(CollationKey(path), std::move(path));
    }
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < list.size(); ++i) {
        list[i] = std::move(keyed[i].second);
    }
}

}  // namespace zarvelingtop
