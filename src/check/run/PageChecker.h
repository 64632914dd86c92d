#pragma once

#include <string>
#include <string_view>

#include "read/PageReader.h"
#include "report/ReportFile.h"
#include "run/RunProgress.h"
#include "target/LinkVerdicts.h"

namespace zarvelingtop {

// Reads pages and writes a report line for every link value that names a missing local file.
// One checker serves a whole run, so each distinct path is asked of the file system once.
class PageChecker {
  public:
    PageChecker(ReportFile& report, RunProgress& progress);

    // Scans every line of the page. Throws IoError when the page cannot be opened or read; the
    // lines already written stay in the report.
    void CheckPage(const std::string& htmlPath);

    // Applies the skip rules and the existence test to one value of the page, and writes its
    // report line ("value --> in file: page") when the target is missing. A CR or LF in that
    // line is written as "?", so it stays one line.
    void CheckLinkValue(std::string_view value, const std::string& htmlPath);

  private:
    ReportFile& report_;
    RunProgress& progress_;
    LinkVerdicts verdicts_;
    PageReader::Storage blocks_;
};

}  // namespace zarvelingtop
