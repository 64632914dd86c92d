#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "html/HtmlContentModel.h"

namespace zarvelingtop {

// What a fragment of a link may name in a page read as HTML: the id of every element, of any
// namespace, and the name of every HTML a element, with their character references decoded as a
// browser reads them. An empty one names nothing and is not handed. The part of a tokenizer's
// sink that collects them, for both scanners that read them: HtmlAnchorScanner alone, and
// HtmlLinkScanner beside a page's links, so that the rule stands in one place.
class HtmlAnchorValues {
  public:
    using AnchorSink = std::function<void(std::string_view anchor)>;

    // The attributes of a start tag of element (lowered) in space that may name an anchor; the
    // answer stays valid for the whole program.
    static std::span<const std::string_view> AttributesOf(std::string_view element,
                                                          HtmlSpace space);

    // A start tag begins: the values of the last one are forgotten.
    void Clear() { heldCount_ = 0; }
    // The value of one of the tag's AttributesOf, as written.
    void Hold(std::string_view raw);
    // The tag has ended: hands its values on, decoded, and forgets them.
    void HandOut(const AnchorSink& sink);

  private:
    // The id and the name of the tag being read, as written, while their tag is open.
    std::array<std::string, 2> held_;
    std::size_t heldCount_ = 0;
    std::string decoded_;
};

}  // namespace zarvelingtop
