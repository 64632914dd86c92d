#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "records/FoundLink.h"
#include "report/ReportFile.h"
#include "run/HeldLinks.h"
#include "run/PageAnchors.h"
#include "run/RunProgress.h"
#include "target/LinkVerdicts.h"

namespace zarvelingtop {

// Writes a report line for every link of a page that names a missing local target. One checker
// serves a whole run, so each distinct value is decided once and each distinct path is asked of
// the file system once.
//
// With anchors, a link whose fragment names a page that PageAnchors can tell about only later
// (a page of the run still to be scanned, the page being scanned, a page to be read again) is
// undecided, with the question that will be answered: it is held back, and so is every missing
// link after it, so that the lines keep the run's order; WriteDecided writes them as soon as all
// before them are decided. Only the missing and undecided links are held: each with its place,
// the value as written and its question or the path tested (some 80 bytes beside the texts). Past
// kHeldBackLimit bytes of them in memory they go to a temporary file (HeldLinks). A link that
// cannot wait any longer has its question answered now (PageAnchors::AnswerNow, which reads the
// page it waits for): at the end of a run, and while the links in memory are past the limit,
// which only happens when the temporary file cannot be had, from the first link held until half
// of that is left.
class PageChecker {
  public:
    static constexpr std::size_t kHeldBackLimit = 1024 * 1024;

    // With anchors, the fragments of links to HTML pages are checked too (see LinkVerdicts).
    PageChecker(ReportFile& report, RunProgress& progress, LinkRules rules = {},
                PageAnchors* anchors = nullptr);

    // Keeps the listing of a folder read for the pages, for the targets in it (see
    // LinkVerdicts::KeepListing).
    void KeepListing(std::string_view folder, FlatStringMap entries) {
        verdicts_.KeepListing(folder, std::move(entries));
    }

    // The links that follow are those of the page at htmlPath (which must outlive the checker),
    // in the order FoundLinks::HandOut gives them: the page's base first.
    void StartPage(const std::string& htmlPath);

    // Takes one link of the page. The page's base sets what the page's relative values are read
    // against; any other link whose target is missing gets its line in the report (see
    // ReportLineOf) and is then handed to the progress as a MissingTarget. Answers its verdict
    // (Present for the base, and for a canonical address on the site's own).
    LinkVerdicts::Verdict CheckLink(const FoundLink& link);

    // The file that a link of the page, found there, opens (see LinkVerdicts::OpenedPathOf).
    std::optional<std::string> OpenedPathOf(const FoundLink& link);

    // Writes the links held back that are decided now, up to the first that is not: for after
    // the anchors of a page have been handed to PageAnchors.
    void WriteDecided();

    // Decides every link held back, reading the pages they wait for now, and writes them: for the
    // end of a run, however it ended. Throws IoError when such a page cannot be read, after the
    // links before the one that waits for it.
    void WriteAll();

  private:
    // How far WriteHeld goes: up to the first link still undecided; or past it, answering its
    // question now, until the links in memory are down to half the limit, or until none is held.
    enum class Until : std::uint8_t { Undecided, HalfTheLimit, NoneHeld };

    // Writes the links held back that are decided, in their order, as far as until says.
    void WriteHeld(Until until);
    // Writes the report line of a missing link and hands it to the progress; inReport, when
    // given, is set once the line is in the report, before the progress has it.
    void Write(const std::string& page, TextPlace place, std::string_view written,
               std::string_view target, LinkVerdicts::Verdict verdict, bool* inReport = nullptr);

    ReportFile& report_;
    RunProgress& progress_;
    PageAnchors* const anchors_;
    LinkVerdicts verdicts_;
    const std::string* page_ = nullptr;
    LinkVerdicts::Base* base_ = nullptr;
    // What the page's values without a path ("#intro") name: the page itself (its path is
    // needed only for fragments), or the document its base names.
    LinkVerdicts::Document document_;
    HeldLinks held_{kHeldBackLimit};  // in the run's order
};

}  // namespace zarvelingtop
