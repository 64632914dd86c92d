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

}  // namespace

PageAnchors::PageAnchors(std::size_t heldLimit) : heldLimit_(heldLimit) {}

bool PageAnchors::HoldsAnchor(std::string_view path, std::string_view fragment) {
    auto found = pages_.find(path);
    if (found == pages_.end()) {
        found = pages_.emplace(std::string(path), Page()).first;
    }
    Page& page = found->second;
    if (const std::uint8_t* answer = page.answers.Find(fragment)) {
        return *answer != 0;
    }
    bool holds = false;
    if (page.held) {
        holds = Spellings(fragment).FoundIn(page.anchors);
        heldOrder_.splice(heldOrder_.end(), heldOrder_, page.heldAt);
    } else {
        holds = Read(page, found->first, fragment);
    }
    page.answers.Insert(fragment, holds ? 1 : 0);
    return holds;
}

// Reads the page's anchors, holding them when they fit, and answers whether fragment is one.
bool PageAnchors::Read(Page& page, const std::string& path, std::string_view fragment) {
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
        fits = anchors.Insert(anchor, 1) && anchors.memoryBytes() <= heldLimit_;
        if (!fits) {
            anchors = FlatStringMap();
        }
    });
    if (fits) {
        Hold(page, std::move(anchors));
    }
    return holds;
}

void PageAnchors::Hold(Page& page, FlatStringMap anchors) {
    const std::size_t bytes = anchors.memoryBytes();
    while (heldBytes_ + bytes > heldLimit_ && !heldOrder_.empty()) {
        LetGo(*heldOrder_.front());
    }
    page.anchors = std::move(anchors);
    page.held = true;
    page.heldAt = heldOrder_.insert(heldOrder_.end(), &page);
    heldBytes_ += bytes;
}

void PageAnchors::LetGo(Page& page) {
    heldBytes_ -= page.anchors.memoryBytes();
    page.anchors = FlatStringMap();
    page.held = false;
    heldOrder_.erase(page.heldAt);
}

}  // namespace zarvelingtop
