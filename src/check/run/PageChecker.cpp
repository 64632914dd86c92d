#include "run/PageChecker.h"

#include <utility>

#include "target/TargetPath.h"
#include "util/Paths.h"

namespace zarvelingtop {

PageChecker::PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules,
                         PageAnchors* anchors)
    : report_(report),
      progress_(progress),
      anchors_(anchors),
      verdicts_(std::move(rules), anchors) {}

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
    using Verdict = LinkVerdicts::Verdict;
    const Verdict verdict = verdicts_.Decide(*base_, link.decoded, document_);
    if (verdict == Verdict::Present) {
        return;
    }
    if (held_.empty() && verdict != Verdict::Undecided) {
        Write(*page_, link.place, link.written, *base_, link.decoded, document_, verdict);
        return;
    }
    held_.push_back({page_, link.place, std::string(link.written), std::string(link.decoded), base_,
                     document_, verdict});
    heldBytes_ += held_.back().bytes();
    if (heldBytes_ > kHeldBackLimit) {
        WriteHeld(kHeldBackLimit / 2);
    }
}

void PageChecker::WriteDecided() {
    WriteHeld(static_cast<std::size_t>(-1));
}

void PageChecker::WriteAll() {
    WriteHeld(0);
}

void PageChecker::WriteHeld(std::size_t keepBytes) {
    using Verdict = LinkVerdicts::Verdict;
    while (!held_.empty()) {
        HeldLink& link = held_.front();
        if (link.verdict == Verdict::Undecided) {
            link.verdict = verdicts_.Decide(*link.base, link.decoded, link.document);
        }
        if (link.verdict == Verdict::Undecided) {
            if (heldBytes_ <= keepBytes) {
                return;
            }
            const PageAnchors::AtOnce atOnce(*anchors_);
            link.verdict = verdicts_.Decide(*link.base, link.decoded, link.document);
        }
        if (link.verdict != Verdict::Present) {
            Write(*link.page, link.place, link.written, *link.base, link.decoded, link.document,
                  link.verdict);
        }
        heldBytes_ -= link.bytes();
        held_.pop_front();
    }
}

void PageChecker::Write(const std::string& page, TextPlace place, std::string_view written,
                        LinkVerdicts::Base& base, std::string_view decoded,
                        std::string_view document, LinkVerdicts::Verdict verdict) {
    const std::string target = verdicts_.TestedPathOf(base, decoded, document);
    const MissingTarget missing{page,
                                place.line,
                                place.column,
                                written,
                                target,
                                verdict == LinkVerdicts::Verdict::MissingFragment
                                    ? MissingReason::Fragment
                                    : MissingReason::File};
    report_.WriteLine(ReportLineOf(missing));
    progress_.Missing(missing);
}

}  // namespace zarvelingtop
