#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "read/HtmlTokenizer.h"

namespace zarvelingtop {

// Finds what a fragment of a link may name in a page read as HTML (HtmlTokenizer): the id of every
// element, of any namespace, and the name of every HTML a element, with their character
// references decoded as a browser reads them, in the order of the page. An empty one names
// nothing and is not handed. A tag's values are handed once the tag has ended: a tag cut off by
// the end of the page has none, as a browser drops it.
//
// The page's bytes arrive in pieces of any size; only the values of the tag being read are held.
class HtmlAnchorScanner : private HtmlTokenizer::Sink {
  public:
    using AnchorSink = std::function<void(std::string_view anchor)>;

    explicit HtmlAnchorScanner(AnchorSink sink);

    // Reads the next piece of the page. Returns false once the rest of the page can hold no
    // element (after a plaintext start tag) and need not be read.
    bool Scan(std::string_view bytes);

  private:
    std::span<const std::string_view> StartTag(std::string_view element, HtmlSpace space) override;
    void Value(std::size_t index, std::string_view raw, TextPlace place) override;
    void TagEnd() override;

    AnchorSink sink_;
    HtmlTokenizer tokenizer_;
    // The id and the name of the tag being read, as written, while their tag is open.
    std::array<std::string, 2> held_;
    std::size_t heldCount_ = 0;
    std::string decoded_;
};

}  // namespace zarvelingtop
