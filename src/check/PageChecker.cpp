#include "PageChecker.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "FileHandle.h"
#include "IoError.h"
#include "LinkScanner.h"
#include "Paths.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotOpen[] = "Het bestand kan niet worden geopend";
constexpr char kCannotRead[] = "Het bestand kan niet worden gelezen";
constexpr char kNotARegularFile[] = "geen gewoon bestand";
constexpr std::string_view kReportSeparator = " --> in file: ";
constexpr std::size_t kReadSize = 256 * 1024;

// A FIFO or device named like a page would block the run or never end; only regular files are
// read. A path that does not resolve at all is left to the open, which says why.
void RequireRegularFile(const std::string& htmlPath) {
    std::error_code error;
    const auto status = std::filesystem::status(std::filesystem::path(htmlPath), error);
    if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw IoError(kCannotRead, htmlPath, kNotARegularFile);
    }
}

}  // namespace

PageChecker::PageChecker(ReportFile& report, RunProgress& progress)
    : report_(report), progress_(progress), buffer_(kReadSize) {}

void PageChecker::CheckPage(const std::string& htmlPath) {
    RequireRegularFile(htmlPath);
    FileHandle page(std::fopen(htmlPath.c_str(), "rb"));
    if (!page) {
        throw IoError::FromErrno(kCannotOpen, htmlPath, errno);
    }
    // Our own buffer is big enough; a second copy through stdio's would only cost time.
    std::setvbuf(page.get(), nullptr, _IONBF, 0);
    LinkScanner scanner([&](std::string_view value) { CheckLinkValue(value, htmlPath); });
    for (;;) {
        const std::size_t got = std::fread(buffer_.data(), 1, buffer_.size(), page.get());
        if (!scanner.Scan(std::string_view(buffer_.data(), got))) {
            break;
        }
        if (got < buffer_.size()) {
            if (std::ferror(page.get())) {
                throw IoError::FromErrno(kCannotRead, htmlPath, errno);
            }
            break;
        }
    }
    scanner.Finish();
}

void PageChecker::CheckLinkValue(std::string_view value, const std::string& htmlPath) {
    if (!verdicts_.NamesMissingFile(FolderPrefixOf(htmlPath), value)) {
        return;
    }
    std::string line(value);
    line += kReportSeparator;
    line += htmlPath;
    // Callers read the report line by line, and a page's name may hold a CR or LF on this
    // system. Written as "?", as the command line shows control characters, the line stays one
    // line and the name still matches as a wildcard.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    report_.WriteLine(line);
    progress_.Missing(line);
}

}  // namespace zarvelingtop
