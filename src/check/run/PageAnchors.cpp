#include "run/PageAnchors.h"

#include <utility>

#include "read/PageScan.h"
#include "target/LinkTarget.h"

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
    bool FoundIn(const FlatStringMap& anchors) const {
        return anchors.Contains(written) || (!decoded.empty() && anchors.Contains(decoded));
    }

    std::string_view written;
    std::string decoded;  // empty when there is nothing to decode
};

// What holding a page's anchors costs beside their map: its entries in held_ and heldOrder_.
constexpr std::size_t kHeldPageBytes = 128;

}  // namespace

PageAnchors::PageAnchors(std::size_t heldLimit) : heldLimit_(heldLimit) {}

bool PageAnchors::HoldsAnchor(std::string_view path, std::string_view fragment) {
    auto page = pageNumbers_.find(path);
    if (page == pageNumbers_.end()) {
        page = pageNumbers_.emplace(path, static_cast<PageNumber>(pageNumbers_.size())).first;
    }
    const PageNumber number = page->second;
    answerKey_.assign(reinterpret_cast<const char*>(&number), sizeof number);
    answerKey_ += fragment;
    if (const std::uint8_t* answer = answers_.Find(answerKey_)) {
        return *answer != 0;
    }
    bool holds = false;
    if (const auto held = held_.find(number); held != held_.end()) {
        holds = Spellings(fragment).FoundIn(held->second.anchors);
        heldOrder_.splice(heldOrder_.end(), heldOrder_, held->second.at);
    } else {
        holds = Read(number, page->first, fragment);
    }
    // Past the 4 GiB the map holds, an answer is not kept: the page may be asked again.
    answers_.Insert(answerKey_, holds ? 1 : 0);
    return holds;
}

// Reads the page's anchors, holding them when they fit, and answers whether fragment is one.
bool PageAnchors::Read(PageNumber number, const std::string& path, std::string_view fragment) {
    if (!storage_) {
        storage_ = std::make_unique<PageReader::Storage>();
    }
    ++pagesRead_;
    const Spellings spellings(fragment);
    bool holds = false;
    bool fits = true;
    FlatStringMap anchors;
    ScanPageAnchors(path, *storage_, [&](std::string_view anchor) {
        holds = holds || spellings.Match(anchor);
        if (!fits || anchors.Contains(anchor)) {
            return;
        }
        fits = anchors.Insert(anchor, 1) && anchors.memoryBytes() + kHeldPageBytes <= heldLimit_;
        if (!fits) {
            anchors = FlatStringMap();
        }
    });
    if (fits) {
        Hold(number, std::move(anchors));
    }
    return holds;
}

void PageAnchors::Hold(PageNumber number, FlatStringMap anchors) {
    const std::size_t bytes = anchors.memoryBytes() + kHeldPageBytes;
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
