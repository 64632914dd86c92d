#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "read/PageReader.h"
#include "target/AnchorLookup.h"
#include "util/FlatStringMap.h"
#include "util/TransparentStringHash.h"

namespace zarvelingtop {

// The anchors (ids of elements, names of a elements) of the pages that links with a fragment name,
// read from a page when it is first asked about (HtmlAnchorScanner), whether or not the run
// checks that page's own links, and whether it comes before or after the asking page: so each
// link is decided where it stands, and the report keeps the run's order.
//
// Memory is bounded: every answer given is kept (for each distinct fragment asked of a page, its
// text and a few bytes; for each page asked about, its path), and beside them the whole anchors of
// the pages asked about most recently, up to heldLimit bytes in all, for the questions still to
// come. A page asked about again after its anchors were let go is read again; that happens only
// past heldLimit, only for a fragment not asked of it before, and a page whose anchors alone
// outgrow heldLimit is read for each such fragment. Below the limit every page is read at most
// once a run.
class PageAnchors final : public AnchorLookup {
  public:
    static constexpr std::size_t kHeldLimit = 4 * 1024 * 1024;

    explicit PageAnchors(std::size_t heldLimit = kHeldLimit);

    // The fragment matches an anchor as written or with its %XX escapes decoded, byte for byte
    // (so with regard to case), as a browser looks for it.
    bool HoldsAnchor(std::string_view path, std::string_view fragment) override;

    // The number of times a page has been read. Only the tests need it.
    std::size_t pagesRead() const { return pagesRead_; }

  private:
    using PageNumber = std::uint32_t;
    using HeldOrder = std::list<PageNumber>;

    struct Held {
        FlatStringMap anchors;
        HeldOrder::iterator at;
    };

    bool Read(PageNumber number, const std::string& path, std::string_view fragment);
    void Hold(PageNumber number, FlatStringMap anchors);
    void LetGo(PageNumber number);

    const std::size_t heldLimit_;
    // Every page asked about, numbered in the order of the first question.
    std::unordered_map<std::string, PageNumber, TransparentStringHash, std::equal_to<>>
        pageNumbers_;
    // Each answer given, by the page's number (its bytes) and the fragment: 1 when it holds it.
    FlatStringMap answers_;
    std::string answerKey_;
    // The anchors of the pages asked about most recently.
    std::unordered_map<PageNumber, Held> held_;
    HeldOrder heldOrder_;  // the page asked about least recently first
    std::size_t heldBytes_ = 0;
    std::unique_ptr<PageReader::Storage> storage_;  // made at the first reading
    std::size_t pagesRead_ = 0;
};

}  // namespace zarvelingtop
