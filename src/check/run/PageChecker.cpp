#include "run/PageChecker.h"

#include <algorithm>
#include <utility>

#include "util/Paths.h"

namespace zarvelingtop {

namespace {
constexpr std::string_view kReportSeparator = " --> in file: ";
}  // namespace

PageChecker::PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules)
    : report_(report), progress_(progress), verdicts_(std::move(rules)) {}

void PageChecker::StartPage(const std::string& htmlPath) {
    page_ = &htmlPath;
    base_ = &verdicts_.BaseOfPage(FolderPrefixOf(htmlPath));
}

void PageChecker::CheckLink(const FoundLink& link) {
    if (IsBaseLink(link)) {
        base_ = &verdicts_.BaseOfElement(FolderPrefixOf(*page_), link.decoded);
        return;
    }
    if (!verdicts_.NamesMissingTarget(*base_, link.decoded)) {
        return;
    }
    std::string line(link.written);
    line += kReportSeparator;
    line += *page_;
    // Callers read the report line by line, and a page's name may hold a CR or LF on this
    // system. Written as "?", as the command line shows control characters, the line stays one
    // line and the name still matches as a wildcard.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    report_.WriteLine(line);
    progress_.Missing(line);
}

}  // namespace zarvelingtop
