#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "html/HtmlAnchorValues.h"
#include "html/HtmlTokenizer.h"

namespace zarvelingtop {

// Finds what a fragment of a link may name in a page read as HTML (HtmlTokenizer), by the rule of
// HtmlAnchorValues, in the order of the page, for a page whose links are not wanted. A tag's
// values are handed once the tag has ended: a tag cut off by the end of the page has none, as a
// browser drops it.
//
// The page's bytes arrive in pieces of any size; only the values of the tag being read are held.
class HtmlAnchorScanner final : private HtmlTokenizer::Sink {
  public:
    using AnchorSink = HtmlAnchorValues::AnchorSink;

    explicit HtmlAnchorScanner(AnchorSink sink);

    // Reads the next piece of the page. Returns false once the rest of the page can hold no
    // element (after a plaintext start tag) and need not be read.
    bool Scan(std::string_view bytes);

  private:
    HtmlTokenizer::Wanted StartTag(std::string_view element, HtmlSpace space) override;
    void Value(std::size_t index, std::string_view raw, TextPlace place) override;
    void TagEnd() override;

    AnchorSink sink_;
    HtmlTokenizer tokenizer_;
    HtmlAnchorValues values_;
};

}  // namespace zarvelingtop
