#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "input/PageReader.h"
#include "records/AnchorSet.h"
#include "target/AnchorLookup.h"
#include "util/FlatStringMap.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The anchors (ids of elements, names of a elements) of the pages that links with a fragment name.
// Each page of the run is read once: the scan for its links gathers its anchors too, and the run
// hands them over here in the order of its pages (PageScanned). A question about a page of the run
// that is still to come (or is being scanned: the asking page itself) is answered Later, and
// answered for good once that page has been scanned; one about a page already scanned is answered
// from its anchors kept here. A page that is no page of the run (outside its folder, below it
// without recursion, not a page the listing takes) is read for its anchors here
// (HtmlAnchorScanner), once, when it is first asked about.
//
// Memory is bounded: every answer given is kept (for each distinct fragment asked of a page, its
// text and a few bytes; for each page asked about, its path), each question that had to wait (a
// few bytes, and its fragment until it is answered: each question waiting has a link held back by
// the checker, which bounds them), and beside them the whole anchors of the pages scanned or asked
// about most recently, up to heldLimit bytes in all, for the questions still to come; the run's
// pages are found by a table of 16 bytes a page. A page is read a second time only when its
// anchors were let go and it is asked a fragment not asked of it before; when its anchors alone
// outgrow the limit (it is then read for each such fragment); and when the run has a question
// about it answered now (AnswerNow), ahead of the page's turn.
class PageAnchors final : public AnchorLookup {
  public:
    static constexpr std::size_t kHeldLimit = 4 * 1024 * 1024;

    // runPages: the pages of the run, in the order it scans them; they must outlive this.
    explicit PageAnchors(const std::vector<std::string>& runPages,
                         std::size_t heldLimit = kHeldLimit);
    // For pages that are none of a run's: each is read when it is first asked about.
    explicit PageAnchors(std::size_t heldLimit = kHeldLimit);

    // The fragment matches an anchor as written or with its %XX escapes decoded, byte for byte
    // (so with regard to case), as a browser looks for it.
    AnchorReply HoldsAnchor(std::string_view path, std::string_view fragment) override;

    using Question = AnchorQuestion;
    // The answer to a question answered Later, as it stands: Later until its page has been
    // scanned.
    AnchorAnswer AnswerTo(Question question) const;
    // The answer to it now: a page of the run still to come is read for its anchors at once, ahead
    // of its turn (and so read twice). For the end of a run that stops before its last page, and
    // for a checker that cannot hold back its links any longer. Throws IoError as HoldsAnchor
    // does.
    AnchorAnswer AnswerNow(Question question);
    // The page that the question asked about, as it was asked.
    const std::string& PageOf(Question question) const { return *questions_[question].page; }

    // The next page of the run (in its order) has been scanned: anchors are its own, whole or
    // given up. Answers the questions that waited for it. Throws IoError when a page whose
    // anchors were given up cannot be read again for them.
    void PageScanned(AnchorSet anchors);

    // The number of times a page has been read here (not in its turn in the run). Only the tests
    // need it.
    std::size_t pagesRead() const { return pagesRead_; }

  private:
    using PageNumber = std::uint32_t;
    using HeldOrder = std::list<PageNumber>;

    struct Held {
        AnchorSet anchors;
        HeldOrder::iterator at;
    };

    // Where the run's pages are found by the path that links name them with.
    struct RunPage {
        std::size_t hash;
        PageNumber page;
        std::uint32_t folder;  // in runFolders_
    };

    // A question that had to wait for its page; its fragment is let go once it is answered.
    struct Waiting {
        const std::string* page;  // the key in pageNumbers_
        std::string fragment;
        PageNumber number;
        std::uint8_t answer;
    };

    std::string LinkedPathOf(const RunPage& page) const;
    // The page's entry in pageNumbers_, made at its first question.
    const std::pair<const std::string, PageNumber>& NumberOf(std::string_view path);
    void Answer(PageNumber number, std::string_view fragment, bool holds);
    bool Read(PageNumber number, const std::string& path, std::string_view fragment);
    void Hold(PageNumber number, AnchorSet anchors);
    void LetGo(PageNumber number);

    const std::vector<std::string>& runPages_;
    const std::size_t heldLimit_;
    std::vector<RunPage> runIndex_;        // by hash
    std::vector<std::string> runFolders_;  // the absolute folder of each run page's folder
    PageNumber scanned_ = 0;               // the run's pages [0, scanned_) have been scanned
    bool answeringNow_ = false;            // no question is answered Later
    // Every page asked about: a page of the run by its place in the run, any other numbered after
    // them in the order of the first question.
    std::unordered_map<std::string, PageNumber, TransparentStringHash, std::equal_to<>>
        pageNumbers_;
    PageNumber nextOther_;
    // Each answer given, by the page's number (its bytes) and the fragment: 1 when it holds it.
    FlatStringMap answers_;
    std::string answerKey_;
    // Every question that had to wait, by its Question; those still waiting by their answer's key,
    // and by the page they wait for.
    std::vector<Waiting> questions_;
    std::unordered_map<std::string, Question> waitingByKey_;
    std::unordered_map<PageNumber, std::vector<Question>> waiting_;
    // The anchors of the pages scanned or asked about most recently.
    std::unordered_map<PageNumber, Held> held_;
    HeldOrder heldOrder_;  // the page used least recently first
    std::size_t heldBytes_ = 0;
    std::unique_ptr<PageReader::Storage> storage_;  // made at the first reading
    std::size_t pagesRead_ = 0;
};

}  // namespace zarvelingtop
