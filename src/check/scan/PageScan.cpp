#include "scan/PageScan.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "html/HtmlAnchorScanner.h"
#include "html/HtmlLinkScanner.h"
#include "plain/LinkScanner.h"
#include "records/FoundLinks.h"
#include "scan/PageParts.h"

namespace zarvelingtop {

namespace {

// Feeds the page's blocks to the scanner until the page or its text ends.
template <typename Scanner>
bool Feed(PageReader& page, Scanner& scanner, std::size_t blockLimit) {
    // The loop below gives up a page that does not end within blockLimit - 1 blocks; one that its
    // size already puts past that is given up before a byte is read, which would be in vain.
    if (blockLimit != 0 &&
        page.sizeWhenOpened() > std::uint64_t{blockLimit - 1} * PageReader::kBlockSize) {
        return false;
    }
    std::size_t blocks = 0;
    for (std::string_view block = page.Next(); !block.empty(); block = page.Next()) {
        if (!scanner.Scan(block)) {
            break;
        }
        if (blockLimit != 0 && ++blocks == blockLimit) {
            return false;
        }
    }
    scanner.Finish();
    return true;
}

struct PlainScanner {
    LinkScanner scanner;
    bool Scan(std::string_view block) { return scanner.Scan(block); }
    void Finish() { scanner.Finish(); }
};

struct HtmlScanner {
    HtmlLinkScanner scanner;
    bool Scan(std::string_view block) { return scanner.Scan(block); }
    void Finish() { scanner.Finish(); }
};

struct AnchorScanner {
    HtmlAnchorScanner scanner;
    bool Scan(std::string_view block) { return scanner.Scan(block); }
    void Finish() {}
};

// ScanPage on the page opened, of which nothing has been read.
bool ScanOpenPage(PageReader& page, const std::string& path, LinkReading reading,
                  PageReader::Storage& storage, const FoundLinkSink& sink, std::size_t blockLimit,
                  AnchorSet* anchors) {
    if (blockLimit == 0 && WorthScanningInParts(page.sizeWhenOpened())) {
        ScanPageInParts(page.file(), path, reading, storage.Block(), sink, anchors);
        return true;
    }
    if (reading == LinkReading::Plain) {
        PlainScanner plain{LinkScanner([&](const FoundLink& link) { sink(link); })};
        return Feed(page, plain, blockLimit);
    }
    HtmlLinkScanner::AnchorSink anchorSink;
    if (anchors != nullptr) {
        anchorSink = [anchors](std::string_view anchor) { anchors->Add(anchor); };
    }
    HtmlScanner html{HtmlLinkScanner(
        [&](const HtmlLink& link) {
            sink({link.raw, link.decoded, link.element, link.attribute, link.place, link.ignored});
        },
        std::move(anchorSink))};
    return Feed(page, html, blockLimit);
}

}  // namespace

bool ScanPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
              const FoundLinkSink& sink, std::size_t blockLimit, AnchorSet* anchors) {
    PageReader page(path, storage);
    return ScanOpenPage(page, path, reading, storage, sink, blockLimit, anchors);
}

void ScanPageAnchors(const std::string& path, PageReader::Storage& storage,
                     const std::function<void(std::string_view anchor)>& sink) {
    PageReader page(path, storage);
    AnchorScanner anchors{HtmlAnchorScanner(sink)};
    Feed(page, anchors, 0);
}

void HandOutPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
                 const FoundLinkSink& sink, std::size_t keptLimit, AnchorSet* anchors) {
    PageReader page(path, storage);
    if (reading == LinkReading::Plain) {
        ScanOpenPage(page, path, reading, storage, sink, 0, anchors);
        return;
    }
    // A big page is read on several threads, which are done about at once: a base element could
    // still come at its very end, so that all its links would wait for the last part, and their
    // verdicts start only then. Its bytes are searched for "<base" on other threads meanwhile,
    // which takes less than that wait; where there is none, the links go on as they come.
    std::optional<BaseElementSearch> search;
    if (WorthScanningInParts(page.sizeWhenOpened())) {
        search.emplace(page.file());
    }
    bool withoutBase = false;
    FoundLinks waiting;  // the links before the base, while it has not come
    FoundLinks base;
    bool baseCame = false;
    bool tooMany = false;
    // A failure of the sink itself (the report) ends the page as it is; only a failure to read
    // leaves links to hand out.
    bool sinkFailed = false;
    const FoundLinkSink give = [&](const FoundLink& link) {
        try {
            sink(link);
        } catch (...) {
            sinkFailed = true;
            throw;
        }
    };
    const FoundLinkSink take = [&](const FoundLink& link) {
        if (search) {
            withoutBase = !search->MayHoldBase();
            search.reset();
        }
        if (withoutBase) {
            give(link);
        } else if (IsBaseLink(link)) {
            if (!baseCame) {
                baseCame = true;
                base.Add(link);
                if (!tooMany) {
                    give(link);
                    waiting.HandOut(give);
                    waiting.Clear();
                }
            }
        } else if (baseCame && !tooMany) {
            give(link);
        } else if (!tooMany) {
            waiting.Add(link);
            if (waiting.keptBytes() > keptLimit) {
                tooMany = true;
                waiting.Clear();
            }
        }
    };
    try {
        ScanOpenPage(page, path, reading, storage, take, 0, anchors);
    } catch (...) {
        if (sinkFailed) {
            throw;
        }
        if (!tooMany) {
            waiting.HandOut(give);
            throw;
        }
        // Too many to keep: the second reading below meets the failure again, after the links
        // before it.
    }
    if (!tooMany) {
        waiting.HandOut(give);
        return;
    }
    // The base is known now: the second reading hands every link on as it comes. A page whose
    // first reading failed fails again here, after the links before the failure.
    base.HandOut(sink);
    ScanPage(path, reading, storage, [&](const FoundLink& link) {
        if (!IsBaseLink(link)) {
            sink(link);
        }
    });
}

}  // namespace zarvelingtop
