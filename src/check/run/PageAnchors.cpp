#include "run/PageAnchors.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "scan/PageScan.h"
#include "target/LinkTarget.h"
#include "target/TargetBase.h"
#include "target/TargetPath.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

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

// The bytes of the page as it is now, to measure its reading by; 0 when it cannot be told, and
// the reading then tells why.
std::uint64_t SizeOf(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(SystemPath(path), error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

const std::vector<std::string> kNoRun;

}  // namespace

PageAnchors::PageAnchors(const std::vector<std::string>& runPages,
                         std::function<bool()> stopRequested, std::size_t heldLimit)
    : runPages_(runPages),
      stopRequested_(std::move(stopRequested)),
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

PageAnchors::PageAnchors(std::size_t heldLimit) : PageAnchors(kNoRun, {}, heldLimit) {}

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
    SetKey(number, fragment);
    if (const std::uint8_t* answer = answers_.Find(answerKey_)) {
        return {*answer != 0 ? AnchorAnswer::Holds : AnchorAnswer::Lacks};
    }
    if (const auto waiting = waitingByKey_.find(answerKey_); waiting != waitingByKey_.end()) {
        return {AnchorAnswer::Later, waiting->second};
    }
    bool holds = false;
    if (const auto held = held_.find(number); held != held_.end()) {
        AnchorSet& anchors = held->second.anchors;
        // A set asked often indexes its anchors: what it holds grows (and stays as it was when
        // that fails).
        const std::size_t before = anchors.memoryBytes();
        holds = Spellings(fragment).FoundIn(anchors);
        heldBytes_ += anchors.memoryBytes() - before;
        heldOrder_.splice(heldOrder_.end(), heldOrder_, held->second.at);
    } else if (number >= runPages_.size() && !othersRead_.contains(number)) {
        // A page outside the run, asked about for the first time: it has no turn to wait for.
        const Spellings spellings(fragment);
        ReadPage(number, page,
                 [&](std::string_view anchor) { holds = holds || spellings.Match(anchor); });
        othersRead_.insert(number);
    } else {
        return {AnchorAnswer::Later, Wait(page, number)};
    }
    // Past the 4 GiB the map holds, an answer is not kept: the page may be asked again.
    answers_.Insert(answerKey_, holds ? 1 : 0);
    return {holds ? AnchorAnswer::Holds : AnchorAnswer::Lacks};
}

AnchorAnswer PageAnchors::AnswerTo(Question question) const {
    const std::uint8_t answer = questions_[question].answer;
    if (answer == kWaiting) {
        return AnchorAnswer::Later;
    }
    return answer != 0 ? AnchorAnswer::Holds : AnchorAnswer::Lacks;
}

AnchorAnswer PageAnchors::AnswerNow(Question question) {
    if (questions_[question].answer == kWaiting) {
        ReadForWaiting(questions_[question].number);
    }
    return AnswerTo(question);
}

void PageAnchors::PageScanned(AnchorSet anchors) {
    const PageNumber number = scanned_++;
    if (const auto waiting = waiting_.find(number); waiting != waiting_.end()) {
        if (anchors.whole()) {
            for (const Question question : waiting->second) {
                Settle(question, Spellings(FragmentOf(questions_[question])).FoundIn(anchors));
            }
            waiting_.erase(waiting);
        } else {
            toReadAgain_.emplace(waiting->second.front(), number);
        }
    }
    if (anchors.whole()) {
        Hold(number, std::move(anchors));
    }
    ReadWithinBound();
}

bool PageAnchors::ComesLater(PageNumber number) const {
    return number < runPages_.size() && number >= scanned_;
}

void PageAnchors::SetKey(PageNumber number, std::string_view fragment) {
    answerKey_.assign(reinterpret_cast<const char*>(&number), sizeof number);
    answerKey_ += fragment;
}

// A new question, for the key set. Should memory run out on the way, nothing of it is left: a
// question half made would wait for an answer that never comes.
PageAnchors::Question PageAnchors::Wait(const std::string& page, PageNumber number) {
    const auto question = static_cast<Question>(questions_.size());
    const auto key = waitingByKey_.emplace(answerKey_, question).first;
    try {
        std::vector<Question>& waiting = waiting_[number];
        try {
            waiting.push_back(question);
            if (waiting.size() == 1 && !ComesLater(number)) {
                toReadAgain_.emplace(question, number);
            }
            questions_.push_back({&page, &key->first, number, kWaiting});
        } catch (...) {
            toReadAgain_.erase(question);
            if (!waiting.empty() && waiting.back() == question) {
                waiting.pop_back();
            }
            if (waiting.empty()) {
                waiting_.erase(number);
            }
            throw;
        }
    } catch (...) {
        waitingByKey_.erase(key);
        throw;
    }
    return question;
}

std::string_view PageAnchors::FragmentOf(const Waiting& waiting) {
    return std::string_view(*waiting.key).substr(sizeof(PageNumber));
}

// Answers a question that waited, and lets its key go.
void PageAnchors::Settle(Question question, bool holds) {
    Waiting& waiting = questions_[question];
    if (waiting.answer != kWaiting) {
        return;
    }
    answers_.Insert(*waiting.key, holds ? 1 : 0);
    waitingByKey_.erase(waitingByKey_.find(*waiting.key));
    waiting.key = nullptr;
    waiting.answer = holds ? 1 : 0;
}

// One reading answers every question waiting for the page: each anchor is looked up once among
// the keys of the questions waiting, and among the decoded spellings of those with escapes.
void PageAnchors::ReadForWaiting(PageNumber number) {
    const auto waiting = waiting_.find(number);
    if (waiting == waiting_.end()) {
        return;
    }
    const std::vector<Question>& questions = waiting->second;
    std::unordered_multimap<std::string, Question> decoded;
    for (const Question question : questions) {
        const std::string_view fragment = FragmentOf(questions_[question]);
        if (fragment.find('%') != std::string_view::npos) {
            decoded.emplace(DecodePercentEscapes(fragment), question);
        }
    }
    std::unordered_set<Question> found;
    std::string key;
    const std::string& path =
        number < runPages_.size() ? runPages_[number] : *questions_[questions.front()].page;
    ReadPage(number, path, [&](std::string_view anchor) {
        key.assign(reinterpret_cast<const char*>(&number), sizeof number);
        key += anchor;
        if (const auto written = waitingByKey_.find(key); written != waitingByKey_.end()) {
            found.insert(written->second);
        }
        if (!decoded.empty()) {
            const auto [first, last] = decoded.equal_range(std::string(anchor));
            for (auto at = first; at != last; ++at) {
                found.insert(at->second);
            }
        }
    });
    for (const Question question : questions) {
        Settle(question, found.contains(question));
    }
    toReadAgain_.erase(questions.front());
    waiting_.erase(waiting);
}

// Reads pages again for the questions that wait for them, the first question first, while the
// bound allows and no stop is asked for.
void PageAnchors::ReadWithinBound() {
    while (!toReadAgain_.empty()) {
        const auto [first, number] = *toReadAgain_.begin();
        const std::string& path =
            number < runPages_.size() ? runPages_[number] : *questions_[first].page;
        if (bytesReadAgain_ + SizeOf(path) > kRereadShare * BytesReadSoFar() ||
            (stopRequested_ && stopRequested_())) {
            return;
        }
        ReadForWaiting(number);
        toReadAgain_.erase(first);
    }
}

std::uint64_t PageAnchors::BytesReadSoFar() {
    for (; sized_ < scanned_; ++sized_) {
        bytesInTurn_ += SizeOf(runPages_[sized_]);
    }
    return bytesInTurn_ + bytesFirstRead_;
}

// Reads the page's anchors, handing each to found, and holds them when they fit.
void PageAnchors::ReadPage(PageNumber number, const std::string& path,
                           const std::function<void(std::string_view anchor)>& found) {
    if (!storage_) {
        storage_ = std::make_unique<PageReader::Storage>();
    }
    const bool first = number >= runPages_.size() && !othersRead_.contains(number);
    (first ? bytesFirstRead_ : bytesReadAgain_) += SizeOf(path);
    ++pagesRead_;
    AnchorSet anchors(heldLimit_ > kHeldPageBytes ? heldLimit_ - kHeldPageBytes : 0);
    ScanPageAnchors(path, *storage_, [&](std::string_view anchor) {
        found(anchor);
        anchors.Add(anchor);
    });
    if (anchors.whole()) {
        Hold(number, std::move(anchors));
    }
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
