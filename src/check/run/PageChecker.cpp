#include "run/PageChecker.h"

#include <utility>

#include "target/TargetBase.h"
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
    // Held links keep this pointer, so the string is still read after later pages have started.
    page_ = &htmlPath;
    base_ = &verdicts_.BaseOfPage(FolderPrefixOf(htmlPath));
    // Only a fragment asks which page it is in. Spelled as a link from another page names it,
    // so that both ask about one page.
    document_ = {};
    if (anchors_ != nullptr) {
        std::string document = base_->folder;
        document += FileNameOf(htmlPath);
        document_.path = RemoveDotSegments(document);
    }
}

LinkVerdicts::Verdict PageChecker::CheckLink(const FoundLink& link) {
    using Verdict = LinkVerdicts::Verdict;
    if (IsBaseLink(link)) {
        base_ = &verdicts_.BaseOfElement(FolderPrefixOf(*page_), link.decoded, document_);
        return Verdict::Present;
    }
    // A page's canonical address names the page for search engines, on the site as served: it is
    // no link into the folder, however it is written.
    if (link.role == LinkRole::Canonical && verdicts_.NamesSiteByItsAddress(link.decoded)) {
        return Verdict::Elsewhere;
    }
    const LinkVerdicts::Decision decision = verdicts_.Decide(*base_, link.decoded, document_);
    if (decision.verdict == Verdict::Present || decision.verdict == Verdict::OtherSite ||
        decision.verdict == Verdict::Elsewhere) {
        return decision.verdict;
    }
    if (decision.verdict == Verdict::Undecided) {
        held_.push_back({page_, link.place, std::string(link.written), link.written.size(),
                         decision.question, decision.verdict});
    } else {
        const std::string target = verdicts_.TestedPathOf(*base_, link.decoded, document_);
        if (held_.empty()) {
            Write(*page_, link.place, link.written, target, decision.verdict);
            return decision.verdict;
        }
        held_.push_back({page_, link.place, std::string(link.written) + target, link.written.size(),
                         0, decision.verdict});
    }
    if (held_.pastLimit()) {
        WriteHeld(Until::HalfTheLimit);
    }
    return decision.verdict;
}

std::optional<std::string> PageChecker::OpenedPathOf(const FoundLink& link) {
    return verdicts_.OpenedPathOf(*base_, link.decoded, document_);
}

void PageChecker::WriteDecided() {
    WriteHeld(Until::Undecided);
}

void PageChecker::WriteAll() {
    WriteHeld(Until::NoneHeld);
}

void PageChecker::WriteHeld(Until until) {
    using Verdict = LinkVerdicts::Verdict;
    while (!held_.empty()) {
        const HeldLinks::Link& link = held_.front();
        Verdict verdict = link.verdict;
        const std::string_view texts = link.texts;
        std::string_view target = texts.substr(link.writtenSize);
        std::string lacking;
        if (verdict == Verdict::Undecided) {
            AnchorAnswer answer = anchors_->AnswerTo(link.question);
            if (answer == AnchorAnswer::Later) {
                if (until == Until::Undecided ||
                    (until == Until::HalfTheLimit && held_.memoryBytes() <= kHeldBackLimit / 2)) {
                    return;
                }
                answer = anchors_->AnswerNow(link.question);
            }
            if (answer == AnchorAnswer::Lacks) {
                // The path tested is the page asked, which lacks the fragment's element.
                verdict = Verdict::MissingFragment;
                lacking = LinkVerdicts::SystemSpelling(anchors_->PageOf(link.question));
                target = lacking;
            } else {
                verdict = Verdict::Present;
            }
        }
        if (verdict != Verdict::Present) {
            bool inReport = false;
            try {
                Write(*link.page, link.place, texts.substr(0, link.writtenSize), target, verdict,
                      &inReport);
            } catch (...) {
                // A line in the report already (the progress failed on it) must not be written
                // again by the end of the run, which writes what is still held; one that is not
                // (no memory to store it) stays held, so that none after it comes first.
                if (inReport) {
                    held_.pop_front();
                }
                throw;
            }
        }
        held_.pop_front();
    }
}

void PageChecker::Write(const std::string& page, TextPlace place, std::string_view written,
                        std::string_view target, LinkVerdicts::Verdict verdict, bool* inReport) {
    MissingTarget missing{page,
                          place.line,
                          place.column,
                          written,
                          target,
                          verdict == LinkVerdicts::Verdict::MissingFragment
                              ? MissingReason::Fragment
                              : MissingReason::File};
    // Only a link that is missing says how else it may be spelled, so this costs nothing where
    // nothing is missing.
    std::string existing;
    if (verdict == LinkVerdicts::Verdict::MissingFile) {
        if (const auto found = verdicts_.ExistingIgnoringCase(target)) {
            existing = RelativePath(AbsoluteBase(FolderPrefixOf(page)), *found);
            missing.reason = MissingReason::Case;
            missing.existing = existing;
        }
    }
    report_.WriteLine(ReportLineOf(missing));
    if (inReport != nullptr) {
        *inReport = true;
    }
    progress_.Missing(missing);
}

}  // namespace zarvelingtop
