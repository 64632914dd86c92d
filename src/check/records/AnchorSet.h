#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "util/FlatStringMap.h"

namespace zarvelingtop {

// The anchors of one page (what its fragments may name, see HtmlAnchorValues), kept while they
// fit in a limit. A page with more of them gives them up: it is then no longer whole, holds
// nothing, and whoever asks about such a page has to read it with the question in hand.
//
// Most pages are scanned and never asked, or asked a fragment or two: the anchors are only lined
// up as they come (no hashing on the scanning thread) and searched one after the other; a set
// asked more often than that indexes them once (FlatStringMap).
class AnchorSet {
  public:
    // The most memory a page's anchors take here, as a bound for the pages scanned ahead.
    static constexpr std::size_t kLimit = 4 * 1024 * 1024;

    // Searches one after the other up to this many times; then the anchors are indexed.
    static constexpr std::size_t kSearchesBeforeIndex = 8;

    explicit AnchorSet(std::size_t limit = kLimit) : limit_(limit) {}

    void Add(std::string_view anchor);

    // False once the anchors outgrew the limit.
    bool whole() const { return whole_; }

    // May index the anchors, which changes memoryBytes.
    bool Contains(std::string_view anchor);

    std::size_t memoryBytes() const {
        return anchors_.capacity() + (index_ ? index_->memoryBytes() : 0);
    }

  private:
    template <typename Visit>
    void ForEach(Visit visit) const;

    std::size_t limit_;
    // Each anchor as its length (4 bytes) and its text, in the order they came; an anchor that
    // comes twice is there twice.
    std::string anchors_;
    bool whole_ = true;
    std::size_t searches_ = 0;
    std::unique_ptr<FlatStringMap> index_;
};

}  // namespace zarvelingtop
