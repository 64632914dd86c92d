#pragma once

#include <cstddef>
#include <string_view>

#include "util/FlatStringMap.h"

namespace zarvelingtop {

// The anchors of one page (what its fragments may name, see HtmlAnchorValues), kept as a set
// while they fit in a limit. A page with more of them gives the set up: it is then no longer
// whole, holds nothing, and whoever asks about such a page has to read it with the question in
// hand.
class AnchorSet {
  public:
    // The most memory a page's anchors take here, as a bound for the pages scanned ahead.
    static constexpr std::size_t kLimit = 4 * 1024 * 1024;

    explicit AnchorSet(std::size_t limit = kLimit) : limit_(limit) {}

    void Add(std::string_view anchor);

    // False once the anchors outgrew the limit.
    bool whole() const { return whole_; }
    bool Contains(std::string_view anchor) const { return anchors_.Contains(anchor); }
    std::size_t memoryBytes() const { return anchors_.memoryBytes(); }

  private:
    std::size_t limit_;
    FlatStringMap anchors_;
    bool whole_ = true;
};

}  // namespace zarvelingtop
