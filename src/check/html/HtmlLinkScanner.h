#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "css/CssLinkScanner.h"
#include "html/HtmlAnchorValues.h"
#include "html/HtmlTokenizer.h"
#include "html/PageLines.h"
#include "html/SrcsetCandidates.h"
#include "records/FoundLink.h"

namespace zarvelingtop {

// One link value of a page read as HTML.
struct HtmlLink {
    std::string_view element;    // "a", "img"... (lowered)
    std::string_view attribute;  // "href", "src", "srcset"... (lowered)
    std::string_view raw;        // the bytes as written (for srcset: one candidate's URL)
    // As a browser reads it: character references decoded, NUL as U+FFFD, CR LF and CR as LF.
    std::string_view decoded;
    TextPlace place;  // of raw's first byte (for an attribute without a value: after its name)
    // The element has the attribute data-zarvelingtop-ignore: the value is not to be checked.
    bool ignored = false;
    LinkRole role = LinkRole::Plain;
};

// A link value as the rest of the run takes it.
inline FoundLink AsFoundLink(const HtmlLink& link) {
    return {link.raw,   link.decoded, link.element, link.attribute,
            link.place, link.ignored, link.role};
}

// What HtmlLinkScanner asks the tokenizer for of a tag: the names, how many of them from the
// first have places, and where the names beside the link attributes stand among them.
struct HtmlWantedNames {
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    std::vector<std::string_view> names;
    std::size_t placed = 0;
    std::size_t style = kNone;   // the style attribute, with CSS read
    std::size_t ignore = kNone;  // data-zarvelingtop-ignore
    std::size_t rel = kNone;     // a link element's rel
    std::size_t anchorsFrom = 0;
};

// Finds the link values of a page read as HTML (HtmlTokenizer), in the order of the page, each
// value of every tag, any number on a line:
//   href: a, area, link, base          src: img, script, iframe, frame, embed, source, track,
//   srcset: img, source                     input, audio, video
//   poster: video                      background: body, table, tr, td, th
//   data: object                       cite: blockquote, q, del, ins
//   longdesc: img                      content: meta, as a refresh (http-equiv="refresh")
// on HTML elements, and href on SVG's a. Each candidate URL of a srcset is a value of its own,
// and so is the URL in the content of a refresh ("5; url=next.html").
// The values of an element with the attribute data-zarvelingtop-ignore come marked as ignored.
// The href of a link element whose rel holds "stylesheet" comes as a stylesheet's, and one whose
// rel holds "canonical" as the page's canonical address.
//
// With CSS read (styles), the style attribute of every element and the text of every style
// element are read as CSS too (CssLinkScanner): their URLs are values of the page, a style
// attribute's as ("", "style"), a style element's as ("style", "url"), ("style", "@import"),
// the latter as a stylesheet's.
// A tag's values are handed once the tag has ended: a tag cut off by the end of the page has
// none, as a browser drops it. A value is handed as it is; the rules for values decide what it
// names. The values of base elements come too ("base", "href"): the first of them is the page's
// base, which applies to every value of the page, also those before it.
//
// Given a sink for them, it also hands what a fragment may name in the page (the anchors of
// HtmlAnchorValues), in the same pass: a tag's anchors after its links.
//
// The page's bytes arrive in pieces of any size (the seam of LinkScanner); only the link values
// (and anchors) of the tag being read are held.
class HtmlLinkScanner final : private HtmlTokenizer::Sink {
  public:
    using ValueSink = std::function<void(const HtmlLink& link)>;
    using AnchorSink = HtmlAnchorValues::AnchorSink;

    explicit HtmlLinkScanner(ValueSink sink, AnchorSink anchors = {}, bool styles = false);

    // Reads the next piece of the page. Returns false once the rest of the page can hold no
    // link (after a plaintext start tag) and need not be read.
    bool Scan(std::string_view bytes);

    // All bytes have been given: a tag still open is dropped.
    void Finish();

    // As HtmlTokenizer's: what is held of the last tag is forgotten at the next start tag.
    bool AtRest() const { return tokenizer_.AtRest(); }
    TextPlace NextPlace() const { return tokenizer_.NextPlace(); }

  private:
    struct HeldValue {
        std::size_t attribute = 0;
        std::string raw;
        TextPlace place;
    };

    // Where the parts of a held value handed so far end, in its bytes and on the page.
    struct PartsOfValue {
        explicit PartsOfValue(const HeldValue& value) : held(value), place(value.place) {}
        const HeldValue& held;
        std::size_t placed = 0;  // raw bytes before place
        TextPlace place;
    };

    HtmlTokenizer::Wanted StartTag(std::string_view element, HtmlSpace space) override;
    void Value(std::size_t index, std::string_view raw, TextPlace place) override;
    void TagEnd() override;
    void Text(std::string_view bytes, TextPlace place) override;
    void TextEnd() override;
    void HandValues();
    void HandStyleAttribute();
    void HandStyleLink(const CssLink& link);
    void HandRefresh();
    void HandSrcset(const HeldValue& held);
    void HandPart(PartsOfValue& parts, std::string_view attribute, std::size_t start,
                  std::size_t size);

    ValueSink sink_;
    AnchorSink anchorSink_;  // empty: anchors are not wanted
    HtmlTokenizer tokenizer_;
    std::string_view element_;
    // The link attributes of the tag being read, and what the tokenizer is asked for of it:
    // these, and the attributes beside them.
    std::span<const std::string_view> attributes_;
    const std::vector<HtmlWantedNames>* const lists_;
    const HtmlWantedNames* wanted_ = nullptr;
    bool ignored_ = false;             // the tag being read has data-zarvelingtop-ignore
    LinkRole role_ = LinkRole::Plain;  // what its rel says
    HtmlAnchorValues anchors_;
    // The values of the tag being read; only the first heldCount_ count, the others keep their
    // memory for the next tags.
    std::vector<HeldValue> held_;
    std::size_t heldCount_ = 0;
    std::string decoded_;
    std::vector<std::size_t> rawOffsets_;
    std::vector<SrcsetCandidate> candidates_;

    // With CSS read: the style attribute of the tag being read (as written, decoded, where each
    // decoded byte comes from, and how far its URLs have been placed), and the scanners of style
    // attributes and of a style element's text.
    bool styleHeld_ = false;
    std::string styleRaw_;
    TextPlace stylePlace_;
    std::string styleDecoded_;
    std::vector<std::size_t> styleOffsets_;
    std::size_t stylePlaced_ = 0;
    std::optional<CssLinkScanner> declarations_;
    std::optional<CssLinkScanner> styleText_;
    bool inStyleText_ = false;
    bool styleTextIgnored_ = false;
};

}  // namespace zarvelingtop
