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
    // With anchors, the fragments of links to HTML pages are checked too (see LinkVerdicts).
    PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules = {},
                AnchorLookup* anchors = nullptr);

    // The links that follow are those of the page at htmlPath (which must outlive them), in the
    // order FoundLinks::HandOut gives them: the page's base first.
    void StartPage(const std::string& htmlPath);

    // Takes one link of the page. The page's base sets what the page's relative values are read
    // against; any other link whose target is missing gets its line in the report (see
    // ReportLineOf) and is then handed to the progress as a MissingTarget.
    void CheckLink(const FoundLink& link);

  private:
    ReportFile& report_;
    RunProgress& progress_;
    LinkVerdicts verdicts_;
    const std::string* page_ = nullptr;
    LinkVerdicts::Base* base_ = nullptr;
    // What the page's values without a path ("#intro") name: the page itself (absolute), or the
    // document its base names.
    std::string document_;
};

}  // namespace zarvelingtop
