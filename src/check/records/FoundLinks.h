#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/FoundLink.h"

namespace zarvelingtop {

// The links of a page kept to be handed on later: those of a page scanned ahead, or those that
// came before the page's base. Kept compactly (about five bytes beside the texts of a link), as a
// big page may leave many of them waiting.
class FoundLinks {
  public:
    void Add(const FoundLink& link);
    void Clear();

    bool empty() const { return bytes_.empty(); }
    // The bytes the links take, to bound how many a page may keep waiting.
    std::size_t keptBytes() const { return bytes_.size(); }

    // Hands the links to sink as the checker takes them: the page's base (the first base link)
    // first, then every other link in the order they came; later base links are passed over, as
    // only the first sets the base.
    void HandOut(const FoundLinkSink& sink) const;
    // Hands every link to sink in the order they came, base links as any other.
    void HandOutInOrder(const FoundLinkSink& sink) const;

  private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    FoundLink ReadAt(std::size_t& at, std::uint64_t& line) const;
    std::size_t NamesIndex(const FoundLink& link);
    std::size_t FindNames(const FoundLink& link);

    // Each link: its names' index (shifted left by three, above two bits of its role and the
    // lowest bit telling whether it is ignored), its line (from the previous link's), column, the
    // size of written, that of decoded (0 when it is written itself, else one more), then the
    // texts.
    std::string bytes_;
    std::vector<std::pair<std::string_view, std::string_view>> names_;  // element, attribute
    std::size_t lastNames_ = 0;  // the index NamesIndex answered last
    std::uint64_t lastLine_ = 0;
    std::size_t firstBase_ = kNone;  // where the first base link begins in bytes_
    std::uint64_t lineBeforeBase_ = 0;
};

}  // namespace zarvelingtop
