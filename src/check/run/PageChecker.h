#pragma once

#include <string>

#include "read/FoundLink.h"
#include "report/ReportFile.h"
#include "run/RunProgress.h"
#include "target/LinkVerdicts.h"

namespace zarvelingtop {

// Writes a report line for every link of a page that names a missing local target. One checker
// serves a whole run, so each distinct value is decided once and each distinct path is asked of
// the file system once.
class PageChecker {
  public:
    PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules = {});

    // The links that follow are those of the page at htmlPath (which must outlive them), in the
    // order FoundLinks::HandOut gives them: the page's base first.
    void StartPage(const std::string& htmlPath);

    // Takes one link of the page. The page's base sets what the page's relative values are read
    // against; any other link gets its report line ("value --> in file: page", the value as
    // written) when its target is missing. A CR or LF in that line is written as "?", so it stays
    // one line.
    void CheckLink(const FoundLink& link);

  private:
    ReportFile& report_;
    RunProgress& progress_;
    LinkVerdicts verdicts_;
    const std::string* page_ = nullptr;
    LinkVerdicts::Base* base_ = nullptr;
};

}  // namespace zarvelingtop
