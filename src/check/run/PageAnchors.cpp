#include "run/PageAnchors.h"

#include <algorithm>
#include <utility>

#include "scan/PageScan.h"
#include "target/LinkTarget.h"
#include "target/TargetBase.h"
#include "target/TargetPath.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

// What a fragment may be found as: the fragment as written, and with its escapes decoded.
struct Spellings {
    explicit Spellings(std::string_view fragment) : written(fragment) {
        if (fragment.find('%') != std::string_view::npos) {
            decoded = DecodePercentEscapes(fragment);
        }
    }
    bool Match(std::string_view anchor) const {
        return anchor == written || (!decoded.empty() && anchor == decoded);
    }
    bool FoundIn(AnchorSet& anchors) const {
        return anchors.Contains(written) || (!decoded.empty() && anchors.Contains(decoded));
    }

    std::string_view written;
    std::string decoded;  // empty when there is nothing to decode
};

// What holding a page's anchors costs beside their set: its entries in held_ and heldOrder_.
constexpr std::size_t kHeldPageBytes = 128;

// The answer of a question still waiting, beside 0 (lacks) and 1 (holds).
constexpr std::uint8_t kWaiting = 2;

std::size_t HashOf(std::string_view path) {
    return std::hash<std::string_view>{}(path);
}

const std::vector<std::string> kNoRun;

}  // namespace

PageAnchors::PageAnchors(const std::vector<std::string>& runPages, std::size_t heldLimit)
    : runPages_(runPages),
      heldLimit_(heldLimit),
      nextOther_(static_cast<PageNumber>(runPages.size())) {
    runIndex_.reserve(runPages_.size());
    std::string_view lastFolder;
    for (PageNumber page = 0; page < runPages_.size(); ++page) {
        const std::string_view folder = FolderPrefixOf(runPages_[page]);
        if (runFolders_.empty() || folder != lastFolder) {
            runFolders_.push_back(AbsoluteBase(folder));
            lastFolder = folder;
        }
        RunPage entry{0, page, static_cast<std::uint32_t>(runFolders_.size() - 1)};
        entry.hash = HashOf(LinkedPathOf(entry));
        runIndex_.push_back(entry);
    }
    std::sort(runIndex_.begin(), runIndex_.end(),
              [](const RunPage& a, const RunPage& b) { return a.hash < b.hash; });
}

PageAnchors::PageAnchors(std::size_t heldLimit) : PageAnchors(kNoRun, heldLimit) {}

// The path of a page of the run as a link from another page names it (see PageChecker).
std::string PageAnchors::LinkedPathOf(const RunPage& page) const {
    std::string path = runFolders_[page.folder];
    path += FileNameOf(runPages_[page.page]);
    return RemoveDotSegments(path);
}

const std::pair<const std::string, PageAnchors::PageNumber>& PageAnchors::NumberOf(
    std::string_view path) {
    if (const auto found = pageNumbers_.find(path); found != pageNumbers_.end()) {
        return *found;
    }
    PageNumber number = nextOther_;
    const std::size_t hash = HashOf(path);
    for (auto at =
             std::lower_bound(runIndex_.begin(), runIndex_.end(), hash,
                              [](const RunPage&page, std::size_t h) { return page.hash < h; });
         at != runIndex_.end() && at->hash == hash; ++at) {
        if (LinkedPathOf(*at) == path) {
            number = at->page;
            break;
        }
    }
    if (number == nextOther_) {
        ++nextOther_;
    }
    return *pageNumbers_.emplace(path, number).first;
}

AnchorReply PageAnchors::HoldsAnchor(std::string_view path, std::string_view fragment) {
    const auto& [page, number] = NumberOf(path);
    answerKey_.assign(reinterpret_cast<const char*>(&number), sizeof number);
    answerKey_ += fragment;
    if (const std::uint8_t* answer = answers_.Find(answerKey_)) {
        return {*answer != 0 ? AnchorAnswer::Holds : AnchorAnswer::Lacks};
    }
    const auto held = held_.find(number);
    const bool comesLater = number < runPages_.size() && number >= scanned_;
    if (held == held_.end() && comesLater && !answeringNow_) {
        auto waiting = waitingByKey_.find(answerKey_);
        if (waiting == waitingByKey_.end()) {
            const auto question = static_cast<Question>(questions_.size());
            questions_.push_back({&page, std::string(fragment), number, kWaiting});
            waiting_[number].push_back(question);
            waiting = waitingByKey_.emplace(answerKey_, question).first;
        }
        return {AnchorAnswer::Later, waiting->second};
    }
    bool holds = false;
    if (held != held_.end()) {
        AnchorSet& anchors = held->second.anchors;
        // A set asked often indexes its anchors: what it holds grows (and stays as it was when
        // that fails).
        const std::size_t before = anchors.memoryBytes();
        holds = Spellings(fragment).FoundIn(anchors);
        heldBytes_ += anchors.memoryBytes() - before;
        heldOrder_.splice(heldOrder_.end(), heldOrder_, held->second.at);
    } else {
        holds = Read(number, number < runPages_.size() ? runPages_[number] : page, fragment);
    }
    Answer(number, fragment, holds);
    return {holds ? AnchorAnswer::Holds : AnchorAnswer::Lacks};
}

AnchorAnswer PageAnchors::AnswerTo(Question question) const {
    const Waiting& waiting = questions_[question];
    if (waiting.answer == kWaiting) {
        return AnchorAnswer::Later;
    }
    return waiting.answer != 0 ? AnchorAnswer::Holds : AnchorAnswer::Lacks;
}

AnchorAnswer PageAnchors::AnswerNow(Question question) {
    const Waiting& waiting = questions_[question];
    if (waiting.answer != kWaiting) {
        return AnswerTo(question);
    }
    const std::string fragment = waiting.fragment;
    answeringNow_ = true;
    try {
        HoldsAnchor(*waiting.page, fragment);
    } catch (...) {
        answeringNow_ = false;
        throw;
    }
    answeringNow_ = false;
    return AnswerTo(question);
}

void PageAnchors::PageScanned(AnchorSet anchors) {
    const PageNumber number = scanned_++;
    if (const auto waiting = waiting_.find(number); waiting != waiting_.end()) {
        for (const Question question : waiting->second) {
            if (questions_[question].answer != kWaiting) {
                continue;  // answered at once meanwhile
            }
            // A copy: the question keeps its fragment until it is answered, also when reading
            // the page fails (Answer lets it go).
            const std::string fragment = questions_[question].fragment;
            const bool holds = anchors.whole() ? Spellings(fragment).FoundIn(anchors)
                                               : Read(number, runPages_[number], fragment);
            Answer(number, fragment, holds);
        }
        waiting_.erase(waiting);
    }
    if (anchors.whole()) {
        Hold(number, std::move(anchors));
    }
}

// Keeps the answer, also as the answer of the question that waited for it. Past the 4 GiB the map
// holds, an answer is not kept: the page may be asked again.
void PageAnchors::Answer(PageNumber number, std::string_view fragment, bool holds) {
    answerKey_.assign(reinterpret_cast<const char*>(&number), sizeof number);
    answerKey_ += fragment;
    answers_.Insert(answerKey_, holds ? 1 : 0);
    if (const auto waiting = waitingByKey_.find(answerKey_); waiting != waitingByKey_.end()) {
        Waiting& question = questions_[waiting->second];
        question.answer = holds ? 1 : 0;
        question.fragment = std::string();
        waitingByKey_.erase(waiting);
    }
}

// Reads the page's anchors, holding them when they fit, and answers whether fragment is one.
bool PageAnchors::Read(PageNumber number, const std::string& path, std::string_view fragment) {
    if (!storage_) {
        storage_ = std::make_unique<PageReader::Storage>();
    }
    ++pagesRead_;
    const Spellings spellings(fragment);
    bool holds = false;
    AnchorSet anchors(heldLimit_ > kHeldPageBytes ? heldLimit_ - kHeldPageBytes : 0);
    ScanPageAnchors(path, *storage_, [&](std::string_view anchor) {
        holds = holds || spellings.Match(anchor);
        anchors.Add(anchor);
    });
    if (anchors.whole()) {
        Hold(number, std::move(anchors));
    }
    return holds;
}

void PageAnchors::Hold(PageNumber number, AnchorSet anchors) {
    if (held_.contains(number)) {
        LetGo(number);
    }
    const std::size_t bytes = anchors.memoryBytes() + kHeldPageBytes;
    if (bytes > heldLimit_) {
        return;
    }
    while (heldBytes_ + bytes > heldLimit_ && !heldOrder_.empty()) {
        LetGo(heldOrder_.front());
    }
    heldBytes_ += bytes;
    held_.emplace(number, Held{std::move(anchors), heldOrder_.insert(heldOrder_.end(), number)});
}

void PageAnchors::LetGo(PageNumber number) {
    const auto held = held_.find(number);
    heldBytes_ -= held->second.anchors.memoryBytes() + kHeldPageBytes;
    heldOrder_.erase(held->second.at);
    held_.erase(held);
}

}  // namespace zarvelingtop
