#include "report/MissingTarget.h"

#include <algorithm>

namespace zarvelingtop {

namespace {
constexpr std::string_view kReportSeparator = " --> in file: ";
}  // namespace

std::string ReportLineOf(const MissingTarget& missing) {
    std::string line;
    line.reserve(missing.value.size() + kReportSeparator.size() + missing.page.size());
    line.append(missing.value).append(kReportSeparator).append(missing.page);
    // Callers read the report line by line, and a page's name may hold a CR or LF on this
    // system. Written as "?", as the command line shows control characters, the line stays one
    // line and the name still matches as a wildcard. Few lines hold one.
    if (line.find('\r') != std::string::npos || line.find('\n') != std::string::npos) {
        std::replace_if(
            line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, '?');
    }
    return line;
}

}  // namespace zarvelingtop
