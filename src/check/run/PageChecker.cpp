#include "run/PageChecker.h"

#include <algorithm>

#include "util/Paths.h"

namespace zarvelingtop {

namespace {
constexpr std::string_view kReportSeparator = " --> in file: ";
}  // namespace

PageChecker::PageChecker(ReportFile& report, RunProgress& progress)
    : report_(report), progress_(progress) {}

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
