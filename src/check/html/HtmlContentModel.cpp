/*
 * Tracks the SVG and MathML elements open in a page, to tell whether a start tag goes by HTML's
 * rules or by foreign ones. ClassifyInForeignContent decides from the name and the innermost open
 * element, and NoteOf says which attributes can still change the outcome. OpenOther then settles
 * it and updates the stack, which CloseInForeignContent shrinks. Named elements sit in open_,
 * outermost first; those past kDepthLimit are only counted in unnamed_.
 */
#include "html/HtmlContentModel.h"

#include <algorithm>
#include <array>
#include <string>

#include "html/HtmlCharacterReferences.h"
#include "util/AsciiCase.h"

namespace zarvelingtop {

namespace {

template <std::size_t N>
bool IsOneOf(const HtmlName& name, const std::array<std::string_view, N>& names) {
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view candidate) { return name.Is(candidate); });
}

// Start tags that leave foreign content, whatever element is open.
constexpr std::array<std::string_view, 44> kBreakOutTags = {
    "b",      "big",  "blockquote", "body",  "br",   "center", "code",    "dd",   "div",
    "dl",     "dt",   "em",         "embed", "h1",   "h2",     "h3",      "h4",   "h5",
    "h6",     "head", "hr",         "i",     "img",  "li",     "listing", "menu", "meta",
    "nobr",   "ol",   "p",          "pre",   "ruby", "s",      "small",   "span", "strong",
    "strike", "sub",  "sup",        "table", "tt",   "u",      "ul",      "var",
};
constexpr std::array<std::string_view, 3> kFontBreakOutAttributes = {"color", "face", "size"};
constexpr std::array<std::string_view, 3> kSvgIntegrationPoints = {"foreignobject", "desc",
                                                                   "title"};
constexpr std::array<std::string_view, 5> kMathTextIntegrationPoints = {"mi", "mo", "mn", "ms",
                                                                        "mtext"};
// The value is decoded and lowered before it is compared, so "text&#47;HTML" becomes "text/html"
// and matches. One longer than the limit counts as no match, whatever it would decode to.
bool NamesHtml(std::string_view encoding) {
    if (encoding.size() > HtmlContentModel::kEncodingLimit) {
        return false;
    }
    std::string decoded;
    DecodeAttributeValue(encoding, decoded);
    std::transform(decoded.begin(), decoded.end(), decoded.begin(), LowerAscii);
    return decoded == "text/html" || decoded == "application/xhtml+xml";
}

}  // namespace

// Elements that are only counted lie inside every named one and have no recorded kind, so the
// innermost is taken as Foreign. With none counted, open_ must not be empty.
HtmlContentModel::Kind HtmlContentModel::CurrentKind() const {
    return unnamed_ > 0 ? Kind::Foreign : open_.back().kind;
}

HtmlContentModel::StartTag HtmlContentModel::ClassifyInForeignContent(const HtmlName& name) const {
    const Kind current = CurrentKind();
    // This comes before the break-out test, so a p directly inside foreignobject stays there,
    // while one directly inside svg breaks out.
    if (current == Kind::HtmlIntegrationPoint ||
        (current == Kind::MathTextIntegrationPoint && !name.Is("mglyph") &&
         !name.Is("malignmark")) ||
        (current == Kind::AnnotationXml && name.Is("svg"))) {
        return ByHtmlRules(name);
    }
    if (IsOneOf(name, kBreakOutTags)) {
        return {name.View(), HtmlSpace::Html, Rules::BreakOut, false};
    }
    const HtmlSpace space = open_.back().space;
    // The name alone does not settle these two: font may break out and annotation-xml may become
    // an integration point, depending on their attributes.
    const bool notes = name.Is("font") || (space == HtmlSpace::MathMl && name.Is("annotation-xml"));
    return {name.View(), space, Rules::Foreign, notes};
}

HtmlContentModel::Note HtmlContentModel::NoteOf(const HtmlName& tag,
                                                const HtmlName& attribute) const {
    if (tag.Is("font")) {
        return IsOneOf(attribute, kFontBreakOutAttributes) ? Note::Presence : Note::None;
    }
    return attribute.Is("encoding") ? Note::Value : Note::None;
}

HtmlText HtmlContentModel::OpenOther(const HtmlName& name, const StartTag& tag, bool selfClosing,
                                     bool noted, std::string_view value) {
    Rules rules = tag.rules;
    HtmlSpace space = tag.space;
    if (rules == Rules::Foreign && noted && name.Is("font")) {
        rules = Rules::BreakOut;
    }
    // From here a break-out tag counts as an HTML one. With svg, foreignobject, svg open, a p pops
    // only the inner svg.
    if (rules == Rules::BreakOut) {
        PopToIntegrationPoint();
        rules = Rules::Html;
        space = HtmlSpace::Html;
    }
    if (rules == Rules::Html) {
        if (space == HtmlSpace::Html) {
            return ByHtmlRules(name).text;
        }
        if (!selfClosing) {
            Push(name, space, Kind::Foreign);  // the svg or math element itself
        }
        return HtmlText::Data;
    }
    // A self-closing element has no content; pushed, it would wrongly enclose the tags that
    // follow.
    if (!selfClosing) {
        Kind kind = Kind::Foreign;
        if (tag.space == HtmlSpace::Svg && IsOneOf(name, kSvgIntegrationPoints)) {
            kind = Kind::HtmlIntegrationPoint;
        } else if (tag.space == HtmlSpace::MathMl && IsOneOf(name, kMathTextIntegrationPoints)) {
            kind = Kind::MathTextIntegrationPoint;
        } else if (tag.space == HtmlSpace::MathMl && name.Is("annotation-xml")) {
            kind = NamesHtml(value) ? Kind::HtmlIntegrationPoint : Kind::AnnotationXml;
        }
        Push(name, tag.space, kind);
    }
    return HtmlText::Data;
}

void HtmlContentModel::CloseInForeignContent(const HtmlName& name) {
    if (name.Is("p") || name.Is("br")) {
        PopToIntegrationPoint();
        return;
    }
    // Counted elements have no name to compare, so the end tag is taken to close the innermost
    // one.
    if (unnamed_ > 0) {
        --unnamed_;
        return;
    }
    // Closing an element closes all inside it: with svg, g and path open, an end tag g matches at
    // index 1 and leaves only svg.
    for (std::size_t at = open_.size(); at-- > 0;) {
        if (open_[at].name == name) {
            open_.resize(at);
            return;
        }
        if (open_[at].kind == Kind::HtmlIntegrationPoint ||
            open_[at].kind == Kind::MathTextIntegrationPoint) {
            return;  // it closes, or not, an HTML element inside the integration point
        }
    }
    open_.clear();
}

void HtmlContentModel::Push(const HtmlName& name, HtmlSpace space, Kind kind) {
    if (open_.size() < kDepthLimit) {
        open_.push_back({name, space, kind});
    } else {
        ++unnamed_;
    }
}

// The integration point itself stays open; without one, open_ ends up empty. Counted elements
// always go, being innermost.
void HtmlContentModel::PopToIntegrationPoint() {
    unnamed_ = 0;
    while (!open_.empty() && open_.back().kind != Kind::HtmlIntegrationPoint &&
           open_.back().kind != Kind::MathTextIntegrationPoint) {
        open_.pop_back();
    }
}

}  // namespace zarvelingtop
