#include "run/PageChecker.h"

#include <utility>

#include "target/TargetPath.h"
#include "util/Paths.h"

namespace zarvelingtop {

PageChecker::PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules,
                         AnchorLookup* anchors)
    : report_(report), progress_(progress), verdicts_(std::move(rules), anchors) {}

void PageChecker::StartPage(const std::string& htmlPath) {
    page_ = &htmlPath;
    base_ = &verdicts_.BaseOfPage(FolderPrefixOf(htmlPath));
    // Spelled as a link from another page names it, so that both ask about one page.
    std::string document = base_->folder;
    document += FileNameOf(htmlPath);
    document_ = RemoveDotSegments(document);
}

void PageChecker::CheckLink(const FoundLink& link) {
    if (IsBaseLink(link)) {
        base_ = &verdicts_.BaseOfElement(FolderPrefixOf(*page_), link.decoded, document_);
        return;
    }
    const LinkVerdicts::Verdict verdict = verdicts_.Decide(*base_, link.decoded, document_);
    if (verdict == LinkVerdicts::Verdict::Present) {
        return;
    }
    const std::string target = verdicts_.TestedPathOf(*base_, link.decoded, document_);
    const MissingTarget missing{*page_,
                                link.place.line,
                                link.place.column,
                                link.written,
                                target,
                                verdict == LinkVerdicts::Verdict::MissingFragment
                                    ? MissingReason::Fragment
                                    : MissingReason::File};
    report_.WriteLine(ReportLineOf(missing));
    progress_.Missing(missing);
}

}  // namespace zarvelingtop
