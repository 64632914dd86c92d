#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "html/HtmlName.h"

namespace zarvelingtop {

// The namespace an element lands in.
enum class HtmlSpace : std::uint8_t { Html, Svg, MathMl };

// The kind of text that follows a start tag. Only data holds tags; RCDATA and raw text end at the
// element's own end tag, script data too (with its escapes), and plain text never ends.
enum class HtmlText : std::uint8_t { Data, RcData, RawText, ScriptData, PlainText };

// What a browser's tree builder tells its tokenizer, done as it does for ordinary body content:
// - the text after the start tag of script, style, xmp, iframe, noembed, noframes, title,
//   textarea or plaintext holds no tags; noscript holds markup, as for a reader without scripts
//   (and a search engine), who follows its links;
// - inside svg and math (foreign content) those elements have no such text and CDATA sections
//   exist, until an end tag closes the svg or math, or one of the tags the standard lists (div,
//   p, img, table...) breaks back out into HTML; in an integration point (SVG's foreignObject,
//   desc and title, MathML's text elements, annotation-xml that holds HTML) tags are HTML again.
//
// Only the open elements of foreign content are kept, and no more than kDepthLimit of them
// (deeper ones are counted, not named), so memory does not grow with a page. Nothing of the HTML
// elements is kept, which leaves these differences from a browser: an end tag that closes no
// open foreign element is taken to close an HTML element around them, and so leaves foreign
// content; inside an integration point the current node is taken to be that point, whatever
// HTML elements it holds; and select, template and table elements change nothing here.
class HtmlContentModel {
  public:
    static constexpr std::size_t kDepthLimit = 256;
    // An encoding value longer than this, as written, cannot name HTML.
    static constexpr std::size_t kEncodingLimit = 64;

    enum class Rules : std::uint8_t { Html, Foreign, BreakOut };

    // How the tree builder takes a start tag, decided by the elements open before it.
    struct StartTag {
        // The element's name: the tag name, or the one the tree builder gives it (image is img).
        std::string_view element;
        HtmlSpace space;
        Rules rules;
        // Whether an attribute of the tag may change what it opens (see NoteOf).
        bool notesAttributes;
        // The text that follows the tag when it opens an HTML element by the HTML rules.
        HtmlText text = HtmlText::Data;
    };

    // What an attribute of a start tag tells the tree builder: that a font element in foreign
    // content has color, face or size (and so breaks out into HTML), or the encoding of an
    // annotation-xml element (whose value says whether it holds HTML).
    enum class Note : std::uint8_t { None, Presence, Value };

    // element views name's bytes, or a constant.
    StartTag Classify(const HtmlName& name) const {
        return open_.empty() ? ByHtmlRules(name) : ClassifyInForeignContent(name);
    }
    // Only for a tag whose notesAttributes is set.
    Note NoteOf(const HtmlName& tag, const HtmlName& attribute) const;

    // The start tag has ended: opens what it opens, and answers the text that follows it.
    // noted tells whether a Presence attribute came; value is the Value attribute as written
    // (empty without one; its first kEncodingLimit + 1 bytes are enough).
    HtmlText Open(const HtmlName& name, const StartTag& tag, bool selfClosing, bool noted,
                  std::string_view value) {
        if (tag.rules == Rules::Html && tag.space == HtmlSpace::Html) {
            return tag.text;
        }
        return OpenOther(name, tag, selfClosing, noted, value);
    }
    void Close(const HtmlName& name) {
        if (!open_.empty()) {
            CloseInForeignContent(name);
        }
    }

    // Where CDATA sections exist.
    bool InForeignContent() const { return !open_.empty(); }

  private:
    enum class Kind : std::uint8_t {
        Foreign,
        HtmlIntegrationPoint,
        MathTextIntegrationPoint,
        AnnotationXml,  // one that holds no HTML
    };

    struct OpenElement {
        HtmlName name;
        HtmlSpace space;
        Kind kind;
    };

    static StartTag ByHtmlRules(const HtmlName& name);
    StartTag ClassifyInForeignContent(const HtmlName& name) const;
    HtmlText OpenOther(const HtmlName& name, const StartTag& tag, bool selfClosing, bool noted,
                       std::string_view value);
    void CloseInForeignContent(const HtmlName& name);
    Kind CurrentKind() const;
    void Push(const HtmlName& name, HtmlSpace space, Kind kind);
    void PopToIntegrationPoint();

    std::vector<OpenElement> open_;
    std::size_t unnamed_ = 0;  // open elements beyond kDepthLimit
};

// Opened by the HTML rules: the namespace of svg and math, and the text after each element.
inline HtmlContentModel::StartTag HtmlContentModel::ByHtmlRules(const HtmlName& name) {
    StartTag tag{name.View(), HtmlSpace::Html, Rules::Html, false};
    const std::string_view view = name.View();
    // Most tags are none of these: a switch on the length keeps them to a comparison or none.
    switch (name.IsCut() ? 0 : view.size()) {
        case 3:
            if (view == "svg") {
                tag.space = HtmlSpace::Svg;
            } else if (view == "xmp") {
                tag.text = HtmlText::RawText;
            }
            break;
        case 4:
            if (view == "math") {
                tag.space = HtmlSpace::MathMl;
            }
            break;
        case 5:
            if (view == "image") {
                tag.element = "img";
            } else if (view == "style") {
                tag.text = HtmlText::RawText;
            } else if (view == "title") {
                tag.text = HtmlText::RcData;
            }
            break;
        case 6:
            if (view == "script") {
                tag.text = HtmlText::ScriptData;
            } else if (view == "iframe") {
                tag.text = HtmlText::RawText;
            }
            break;
        case 7:
            if (view == "noembed") {
                tag.text = HtmlText::RawText;
            }
            break;
        case 8:
            if (view == "noframes") {
                tag.text = HtmlText::RawText;
            } else if (view == "textarea") {
                tag.text = HtmlText::RcData;
            }
            break;
        case 9:
            if (view == "plaintext") {
                tag.text = HtmlText::PlainText;
            }
            break;
        default:
            break;
    }
    return tag;
}

}  // namespace zarvelingtop
