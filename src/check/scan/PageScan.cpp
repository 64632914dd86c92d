#include "scan/PageScan.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

#include "css/CssLinkScanner.h"
#include "html/HtmlAnchorScanner.h"
#include "html/HtmlLinkScanner.h"
#include "plain/LinkScanner.h"
#include "records/FoundLinks.h"
#include "scan/BaseElementSearch.h"
#include "scan/PageParts.h"

namespace zarvelingtop {

namespace {

// Feeds the page's blocks to the scanner until the page or its text ends; with keepBelow, gives
// up a page of that many bytes or more, before a byte is read where its size at opening tells.
template <typename Scanner>
bool Feed(PageReader& page, Scanner& scanner, std::uint64_t keepBelow) {
    if (keepBelow != 0 && page.sizeWhenOpened() >= keepBelow) {
        return false;
    }
    std::uint64_t read = 0;
    for (std::string_view block = page.Next(); !block.empty(); block = page.Next()) {
        if (!scanner.Scan(block)) {
            break;
        }
        read += block.size();
        if (keepBelow != 0 && read >= keepBelow) {
            return false;
        }
    }
    scanner.Finish();
    return true;
}

struct StylesheetScanner {
    CssLinkScanner scanner;
    bool Scan(std::string_view block) {
        scanner.Scan(block);
        return true;
    }
    void Finish() { scanner.Finish(); }
};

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
                  PageReader::Storage& storage, const FoundLinkSink& sink, std::uint64_t keepBelow,
                  AnchorSet* anchors, WorkPool* pool) {
    if (keepBelow == 0 && ScannedInParts(page.sizeWhenOpened(), pool)) {
        ScanPageInParts(page.file(), path, reading, storage.Block(), sink, anchors, pool);
        return true;
    }
    if (reading == LinkReading::Plain) {
        PlainScanner plain{LinkScanner([&](const FoundLink& link) { sink(link); })};
        return Feed(page, plain, keepBelow);
    }
    HtmlLinkScanner::AnchorSink anchorSink;
    if (anchors != nullptr) {
        anchorSink = [anchors](std::string_view anchor) { anchors->Add(anchor); };
    }
    HtmlScanner html{HtmlLinkScanner([&](const HtmlLink& link) { sink(AsFoundLink(link)); },
                                     std::move(anchorSink), reading == LinkReading::HtmlAndCss)};
    return Feed(page, html, keepBelow);
}

}  // namespace

bool ScanPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
              const FoundLinkSink& sink, std::uint64_t keepBelow, AnchorSet* anchors,
              WorkPool* pool) {
    PageReader page(path, storage);
    return ScanOpenPage(page, path, reading, storage, sink, keepBelow, anchors, pool);
}

void ScanPageAnchors(const std::string& path, PageReader::Storage& storage,
                     const std::function<void(std::string_view anchor)>& sink) {
    PageReader page(path, storage);
    AnchorScanner anchors{HtmlAnchorScanner(sink)};
    Feed(page, anchors, 0);
}

void ScanStylesheet(const std::string& path, PageReader::Storage& storage,
                    const FoundLinkSink& sink) {
    PageReader stylesheet(path, storage);
    StylesheetScanner css{CssLinkScanner(
        [&](const CssLink& link) {
            sink({link.written,
                  link.decoded,
                  {},
                  link.construct,
                  link.place,
                  false,
                  link.construct == CssLinkScanner::kImport ? LinkRole::Stylesheet
                                                            : LinkRole::Plain});
        },
        CssLinkScanner::Text::Stylesheet)};
    Feed(stylesheet, css, 0);
}

void HandOutPage(const std::string& path, LinkReading reading, PageReader::Storage& storage,
                 const FoundLinkSink& sink, std::size_t keptLimit, AnchorSet* anchors,
                 WorkPool* pool) {
    PageReader page(path, storage);
    if (reading == LinkReading::Plain) {
        ScanOpenPage(page, path, reading, storage, sink, 0, anchors, pool);
        return;
    }
    // A page in parts is read by several jobs, which are done about at once: a base element could
    // still come at its very end, so that all its links would wait for the last part, and their
    // verdicts start only then. Its bytes are searched for "<base" in other jobs meanwhile, which
    // takes less than that wait; where there is none, the links go on as they come.
    std::optional<BaseElementSearch> search;
    if (ScannedInParts(page.sizeWhenOpened(), pool)) {
        search.emplace(page.file(), *pool);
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
        ScanOpenPage(page, path, reading, storage, take, 0, anchors, pool);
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
    ScanPage(
        path, reading, storage,
        [&](const FoundLink& link) {
            if (!IsBaseLink(link)) {
                sink(link);
            }
        },
        0, nullptr, pool);
}

}  // namespace zarvelingtop
