#include "run/PageChecker.h"

#include <algorithm>

#include "read/LinkScanner.h"
#include "read/PageReader.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {
constexpr std::string_view kReportSeparator = " --> in file: ";
}  // namespace

PageChecker::PageChecker(ReportFile& report, RunProgress& progress)
    : report_(report), progress_(progress) {}

void PageChecker::CheckPage(const std::string& htmlPath) {
    PageReader page(htmlPath, blocks_);
    LinkScanner scanner([&](std::string_view value) { CheckLinkValue(value, htmlPath); });
    // The scanner stops asking once the text has ended at a 0x1A byte.
    for (PageReader::Block block = page.Next();
         !block.bytes.empty() && scanner.Scan(block.bytes, *block.survey); block = page.Next()) {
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
