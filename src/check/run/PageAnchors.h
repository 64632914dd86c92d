#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "input/PageReader.h"
#include "records/AnchorSet.h"
#include "target/AnchorLookup.h"
#include "util/FlatStringMap.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The anchors (ids of elements, names of a elements) of the pages that links with a fragment name.
// Each page of the run is read once: the scan for its links gathers its anchors too, and the run
// hands them over here in the order of its pages (PageScanned). A page that is no page of the run
// (outside its folder, below it without recursion, not a page the listing takes) is read for its
// anchors here (HtmlAnchorScanner) when it is first asked about.
//
// A question is answered at once from what is known: the answer given before, or the anchors kept
// of the page. Otherwise it waits, answered Later with its question: for a page of the run still
// to come (or being scanned: the asking page itself), until that page's scan; for a page read
// before whose anchors are not kept (let go, or more than the limit), until it is read again. One
// reading answers every question waiting for its page. Pages are read again within a bound: no
// more bytes than a share (kRereadShare) of those read so far, first the page that the first
// question still waiting asks about; what the bound leaves waits for more pages to be read, or for
// AnswerNow, which reads at once. So a run reads its pages at most about three times over: once
// in their turn, once within the bound, and once at its end for the questions still waiting.
//
// Memory is bounded: every answer given is kept (for each distinct fragment asked of a page, its
// text and a few bytes; for each page asked about, its path), each question that had to wait (a
// few bytes, and its fragment while it waits: each question waiting has a link held back by the
// checker), and beside them the whole anchors of the pages scanned or asked about most
// recently, up to heldLimit bytes in all, for the questions still to come; the run's pages are
// found by a table of 16 bytes a page.
class PageAnchors final : public AnchorLookup {
  public:
    static constexpr std::size_t kHeldLimit = 4 * 1024 * 1024;
    // The bytes that pages are read again for waiting questions, beyond their first reading, for
    // each byte of the pages read so far (in their turn in the run, or here for the first time).
    static constexpr std::uint64_t kRereadShare = 1;

    using Question = AnchorQuestion;

    // runPages: the pages of the run, in the order it scans them; they must outlive this.
    // stopRequested, asked before each page read within the bound, leaves the rest waiting.
    explicit PageAnchors(const std::vector<std::string>& runPages,
                         std::function<bool()> stopRequested = {},
                         std::size_t heldLimit = kHeldLimit);
    // For pages that are none of a run's: each is read when it is first asked about.
    explicit PageAnchors(std::size_t heldLimit = kHeldLimit);

    // The fragment matches an anchor as written or with its %XX escapes decoded, byte for byte
    // (so with regard to case), as a browser looks for it.
    AnchorReply HoldsAnchor(std::string_view path, std::string_view fragment) override;

    // The answer to a question answered Later, as it stands: Later while it waits.
    AnchorAnswer AnswerTo(Question question) const;
    // The answer to it now: the page it waits for is read at once, ahead of its turn or beyond the
    // bound, for every question waiting for it. For the end of a run, and for a checker that
    // cannot hold back its links any longer. Throws IoError when the page cannot be read; the
    // questions then still wait.
    AnchorAnswer AnswerNow(Question question);
    // The page that the question asked about, as it was asked.
    const std::string& PageOf(Question question) const { return *questions_[question].page; }

    // The next page of the run (in its order) has been scanned: anchors are its own, whole or
    // given up. Answers the questions that waited for it, reading it again when its anchors were
    // given up, and then those waiting for pages read before, within the bound. Throws IoError
    // when a page cannot be read again.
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

    // A question that had to wait for its page.
    struct Waiting {
        const std::string* page;  // the key in pageNumbers_
        const std::string* key;   // in waitingByKey_ while it waits: the number and the fragment
        PageNumber number;
        std::uint8_t answer;
    };

    std::string LinkedPathOf(const RunPage& page) const;
    bool ComesLater(PageNumber number) const;
    // The page's entry in pageNumbers_, made at its first question.
    const std::pair<const std::string, PageNumber>& NumberOf(std::string_view path);
    void SetKey(PageNumber number, std::string_view fragment);
    static std::string_view FragmentOf(const Waiting& waiting);
    Question Wait(const std::string& page, PageNumber number);
    void Settle(Question question, bool holds);
    void ReadForWaiting(PageNumber number);
    void ReadWithinBound();
    std::uint64_t BytesReadSoFar();
    void ReadPage(PageNumber number, const std::string& path,
                  const std::function<void(std::string_view anchor)>& found);
    void Hold(PageNumber number, AnchorSet anchors);
    void LetGo(PageNumber number);

    const std::vector<std::string>& runPages_;
    const std::function<bool()> stopRequested_;
    const std::size_t heldLimit_;
    std::vector<RunPage> runIndex_;        // by hash
    std::vector<std::string> runFolders_;  // the absolute folder of each run page's folder
    PageNumber scanned_ = 0;               // the run's pages [0, scanned_) have been scanned
    // Every page asked about: a page of the run by its place in the run, any other numbered after
    // them in the order of the first question.
    std::unordered_map<std::string, PageNumber, TransparentStringHash, std::equal_to<>>
        pageNumbers_;
    PageNumber nextOther_;
    std::unordered_set<PageNumber> othersRead_;  // the pages outside the run read here
    // Each answer given, by the page's number (its bytes) and the fragment: 1 when it holds it.
    FlatStringMap answers_;
    std::string answerKey_;
    // Every question that had to wait, by its Question; those still waiting by their answer's key,
    // and by the page they wait for; the pages read before that they wait for, by the first of
    // them, which is the order their links are held back in.
    std::vector<Waiting> questions_;
    std::unordered_map<std::string, Question> waitingByKey_;
    std::unordered_map<PageNumber, std::vector<Question>> waiting_;
    std::map<Question, PageNumber> toReadAgain_;
    // The bytes read: of the run's pages [0, sized_) in their turn, of the other pages the first
    // time, and of every reading again.
    PageNumber sized_ = 0;
    std::uint64_t bytesInTurn_ = 0;
    std::uint64_t bytesFirstRead_ = 0;
    std::uint64_t bytesReadAgain_ = 0;
    // The anchors of the pages scanned or asked about most recently.
    std::unordered_map<PageNumber, Held> held_;
    HeldOrder heldOrder_;  // the page used least recently first
    std::size_t heldBytes_ = 0;
    std::unique_ptr<PageReader::Storage> storage_;  // made at the first reading
    std::size_t pagesRead_ = 0;
};

}  // namespace zarvelingtop
