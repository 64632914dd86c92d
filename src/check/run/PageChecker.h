#pragma once

#include <string>
#include <string_view>

#include "report/ReportFile.h"
#include "run/RunProgress.h"
#include "target/LinkVerdicts.h"

namespace zarvelingtop {

// Writes a report line for every link value of a page that names a missing local file. One
// checker serves a whole run, so each distinct value is decided once and each distinct path is
// asked of the file system once.
class PageChecker {
  public:
    PageChecker(ReportFile& report, RunProgress& progress);

    // Applies the skip rules and the existence test to one value of the page, and writes its
    // report line ("value --> in file: page") when the target is missing. A CR or LF in that
    // line is written as "?", so it stays one line.
    void CheckLinkValue(std::string_view value, const std::string& htmlPath);

  private:
    ReportFile& report_;
    RunProgress& progress_;
    LinkVerdicts verdicts_;
};

}  // namespace zarvelingtop
