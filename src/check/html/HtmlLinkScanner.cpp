#include "html/HtmlLinkScanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "html/HtmlCharacterReferences.h"
#include "html/HtmlName.h"
#include "html/RefreshUrl.h"
#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"

namespace zarvelingtop {

namespace {

constexpr std::string_view kSrcset = "srcset";
constexpr std::string_view kRefresh = "refresh";
constexpr std::string_view kRel = "rel";
// The style attribute, and the style element, of CSS read; a style attribute's values are
// handed without the element's name.
constexpr std::string_view kStyle = "style";
constexpr std::string_view kAnyElement = "";
// An element that has it has none of its own link values checked (its children are checked as
// any others), as the established attribute convention says: a page may name on purpose what is
// not there yet.
constexpr std::string_view kIgnoreAttribute = "data-zarvelingtop-ignore";

struct LinkElement {
    std::string_view name;
    std::span<const std::string_view> attributes;
};

constexpr std::array<std::string_view, 1> kHref = {"href"};
constexpr std::array<std::string_view, 1> kSrc = {"src"};
constexpr std::array<std::string_view, 3> kImageAttributes = {"src", "srcset", "longdesc"};
constexpr std::array<std::string_view, 2> kSourceAttributes = {"src", "srcset"};
constexpr std::array<std::string_view, 2> kVideoAttributes = {"src", "poster"};
constexpr std::array<std::string_view, 1> kBackground = {"background"};
constexpr std::array<std::string_view, 1> kData = {"data"};
constexpr std::array<std::string_view, 1> kCite = {"cite"};
// A meta element names a link only as a refresh, in its content.
constexpr std::array<std::string_view, 2> kMetaAttributes = {"content", "http-equiv"};

// The HTML elements with link attributes, in the byte order of their names.
constexpr std::array<LinkElement, 25> kLinkElements = {{
    {"a", kHref},
    {"area", kHref},
    {"audio", kSrc},
    {"base", kHref},
    {"blockquote", kCite},
    {"body", kBackground},
    {"del", kCite},
    {"embed", kSrc},
    {"frame", kSrc},
    {"iframe", kSrc},
    {"img", kImageAttributes},
    {"input", kSrc},
    {"ins", kCite},
    {"link", kHref},
    {"meta", kMetaAttributes},
    {"object", kData},
    {"q", kCite},
    {"script", kSrc},
    {"source", kSourceAttributes},
    {"table", kBackground},
    {"td", kBackground},
    {"th", kBackground},
    {"tr", kBackground},
    {"track", kSrc},
    {"video", kVideoAttributes},
}};

static_assert(std::is_sorted(kLinkElements.begin(), kLinkElements.end(),
                             [](const LinkElement& a, const LinkElement& b) {
                                 return a.name < b.name;
                             }));

// For each letter, where the elements that start with it begin in kLinkElements and end: every
// start tag is looked up, so the lookup takes a few comparisons at most.
struct Range {
    std::uint8_t begin = 0;
    std::uint8_t end = 0;
};

constexpr std::array<Range, 26> kByFirstLetter = [] {
    std::array<Range, 26> ranges{};
    for (std::size_t at = kLinkElements.size(); at-- > 0;) {
        Range& range = ranges[static_cast<std::size_t>(kLinkElements[at].name[0] - 'a')];
        if (range.end == 0) {
            range.end = static_cast<std::uint8_t>(at + 1);
        }
        range.begin = static_cast<std::uint8_t>(at);
    }
    return ranges;
}();

// SVG's elements that link: by SVG 2's href, or else by SVG 1.1's xlink:href, which the first
// overrides. The names as the tokenizer hands them (lowered: feImage is feimage).
constexpr std::array<std::string_view, 2> kSvgHref = {"href", "xlink:href"};
constexpr std::array<std::string_view, 5> kSvgLinkElements = {"a", "feimage", "image", "script",
                                                              "use"};

const LinkElement* FindLinkElement(std::string_view name) {
    if (name.empty() || name[0] < 'a' || name[0] > 'z') {
        return nullptr;
    }
    const Range range = kByFirstLetter[static_cast<std::size_t>(name[0] - 'a')];
    for (std::size_t at = range.begin; at < range.end; ++at) {
        if (HtmlName::SameBytes(kLinkElements[at].name, name)) {
            return &kLinkElements[at];
        }
    }
    return nullptr;
}

// What a tag is asked for, in this order: its link attributes and, with CSS read, its style
// attribute (the values that have places); the attribute that says that they are not to be
// checked; a link element's rel, which says what it links to; and, when anchors are wanted too,
// its anchor attributes. One list for each link element of kLinkElements, in its order, one for
// SVG's link elements, and one for every other element.
using WantedList = HtmlWantedNames;

WantedList MakeWanted(std::span<const std::string_view> links, std::string_view element,
                      HtmlSpace space, bool anchors, bool styles) {
    WantedList list;
    list.names.assign(links.begin(), links.end());
    if (styles) {
        list.style = list.names.size();
        list.names.push_back(kStyle);
    }
    list.placed = list.names.size();
    if (!list.names.empty()) {
        list.ignore = list.names.size();
        list.names.push_back(kIgnoreAttribute);
    }
    if (space == HtmlSpace::Html && element == "link") {
        list.rel = list.names.size();
        list.names.push_back(kRel);
    }
    list.anchorsFrom = list.names.size();
    if (anchors) {
        const auto anchorNames = HtmlAnchorValues::AttributesOf(element, space);
        list.names.insert(list.names.end(), anchorNames.begin(), anchorNames.end());
    }
    return list;
}

std::vector<WantedList> WantedLists(bool anchors, bool styles) {
    std::vector<WantedList> lists;
    for (const LinkElement& element : kLinkElements) {
        lists.push_back(
            MakeWanted(element.attributes, element.name, HtmlSpace::Html, anchors, styles));
    }
    // SVG's anchor attributes are the same on every element, and so are every other element's.
    lists.push_back(MakeWanted(kSvgHref, "a", HtmlSpace::Svg, anchors, styles));
    lists.push_back(MakeWanted({}, {}, HtmlSpace::Svg, anchors, styles));
    return lists;
}

constexpr std::size_t kSvgList = kLinkElements.size();
constexpr std::size_t kOtherList = kLinkElements.size() + 1;

// By anchors wanted, then by CSS read.
const std::array<std::array<std::vector<WantedList>, 2>, 2> kWantedLists = {{
    {WantedLists(false, false), WantedLists(false, true)},
    {WantedLists(true, false), WantedLists(true, true)},
}};

// What a link element's rel says it links to: a stylesheet ("alternate stylesheet" too), or the
// page's canonical address.
LinkRole RoleOfRel(std::string_view raw, std::string& decoded) {
    DecodeAttributeValue(raw, decoded);
    LinkRole role = LinkRole::Plain;
    for (std::size_t at = 0; at < decoded.size();) {
        const std::size_t end =
            std::min(decoded.find_first_of(kAsciiWhitespace, at), decoded.size());
        const std::string_view word = std::string_view(decoded).substr(at, end - at);
        if (EqualsIgnoringCase(word, "stylesheet")) {
            return LinkRole::Stylesheet;
        }
        if (EqualsIgnoringCase(word, "canonical")) {
            role = LinkRole::Canonical;
        }
        at = end + 1;
    }
    return role;
}

}  // namespace

HtmlLinkScanner::HtmlLinkScanner(ValueSink sink, AnchorSink anchors, bool styles)
    : sink_(std::move(sink)),
      anchorSink_(std::move(anchors)),
      tokenizer_(*this),
      lists_(&kWantedLists[anchorSink_ ? 1 : 0][styles ? 1 : 0]) {
    if (styles) {
        styleText_.emplace(
            [this](const CssLink& link) {
                sink_({kStyle, link.construct, link.written, link.decoded, link.place,
                       styleTextIgnored_,
                       link.construct == CssLinkScanner::kImport ? LinkRole::Stylesheet
                                                                 : LinkRole::Plain});
            },
            CssLinkScanner::Text::Stylesheet);
        declarations_.emplace([this](const CssLink& link) { HandStyleLink(link); },
                              CssLinkScanner::Text::Declarations);
    }
}

bool HtmlLinkScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

void HtmlLinkScanner::Finish() {
    tokenizer_.Finish();
    heldCount_ = 0;
    anchors_.Clear();
}

HtmlTokenizer::Wanted HtmlLinkScanner::StartTag(std::string_view element, HtmlSpace space) {
    heldCount_ = 0;
    ignored_ = false;
    styleHeld_ = false;
    role_ = LinkRole::Plain;
    attributes_ = {};
    std::size_t list = kOtherList;
    if (space == HtmlSpace::Html) {
        if (const LinkElement* found = FindLinkElement(element)) {
            element_ = found->name;
            attributes_ = found->attributes;
            list = static_cast<std::size_t>(found - kLinkElements.data());
        }
    } else if (space == HtmlSpace::Svg) {
        const auto found = std::find_if(kSvgLinkElements.begin(), kSvgLinkElements.end(),
                                        [&](std::string_view name) { return name == element; });
        if (found != kSvgLinkElements.end()) {
            element_ = *found;
            attributes_ = kSvgHref;
            list = kSvgList;
        }
    }
    wanted_ = &(*lists_)[list];
    if (anchorSink_) {
        anchors_.Clear();
    }
    // With CSS read, the text of a style element is a stylesheet.
    const bool text = styleText_ && space == HtmlSpace::Html && element == kStyle;
    return {wanted_->names, wanted_->placed, true, text};
}

void HtmlLinkScanner::Value(std::size_t index, std::string_view raw, TextPlace place) {
    if (index == wanted_->ignore) {
        ignored_ = true;
        return;
    }
    if (index == wanted_->style) {
        styleHeld_ = true;
        styleRaw_.assign(raw);
        stylePlace_ = place;
        return;
    }
    if (index == wanted_->rel) {
        role_ = RoleOfRel(raw, decoded_);
        return;
    }
    if (index >= wanted_->anchorsFrom) {
        anchors_.Hold(raw);
        return;
    }
    if (heldCount_ == held_.size()) {
        held_.emplace_back();
    }
    HeldValue& held = held_[heldCount_++];
    held.attribute = index;
    held.raw.assign(raw);
    held.place = place;
}

void HtmlLinkScanner::TagEnd() {
    if (attributes_.data() == kMetaAttributes.data()) {
        HandRefresh();
    } else {
        HandValues();
    }
    if (styleHeld_) {
        HandStyleAttribute();
    }
    // A style element's text follows its tag, whose attribute may leave it unchecked.
    styleTextIgnored_ = ignored_;
    heldCount_ = 0;
    if (anchorSink_) {
        anchors_.HandOut(anchorSink_);
    }
}

void HtmlLinkScanner::HandValues() {
    const auto heldEnd = held_.begin() + static_cast<std::ptrdiff_t>(heldCount_);
    const bool svgHref = attributes_.data() == kSvgHref.data() &&
                         std::any_of(held_.begin(), heldEnd,
                                     [](const HeldValue& held) { return held.attribute == 0; });
    for (std::size_t at = 0; at < heldCount_; ++at) {
        const HeldValue& held = held_[at];
        if (svgHref && held.attribute == 1) {
            continue;  // the xlink:href that href overrides
        }
        if (attributes_[held.attribute] == kSrcset) {
            HandSrcset(held);
            continue;
        }
        DecodeAttributeValue(held.raw, decoded_);
        sink_({element_, attributes_[held.attribute], held.raw, decoded_, held.place, ignored_,
               role_});
    }
}

// <meta http-equiv="refresh" content="5; url=next.html"> names next.html, which a browser opens
// after five seconds: the URL in the content, handed with the bytes that gave it.
void HtmlLinkScanner::HandRefresh() {
    const HeldValue* content = nullptr;
    bool refresh = false;
    for (std::size_t at = 0; at < heldCount_; ++at) {
        const HeldValue& held = held_[at];
        if (held.attribute == 0) {
            content = &held;
        } else {
            DecodeAttributeValue(held.raw, decoded_);
            refresh = EqualsIgnoringCase(decoded_, kRefresh);
        }
    }
    if (!refresh || content == nullptr) {
        return;
    }
    DecodeAttributeValue(content->raw, decoded_, rawOffsets_);
    if (const std::optional<RefreshUrl> url = ParseRefreshUrl(decoded_)) {
        PartsOfValue parts(*content);
        HandPart(parts, kMetaAttributes[0], url->start, url->size);
    }
}

// The declarations of a style attribute are read as CSS once its character references are
// decoded; each URL is handed with the bytes of the page that gave it, at their place.
void HtmlLinkScanner::HandStyleAttribute() {
    DecodeAttributeValue(styleRaw_, styleDecoded_, styleOffsets_);
    stylePlaced_ = 0;
    declarations_->Restart();
    declarations_->Scan(styleDecoded_);
    declarations_->Finish();
}

void HtmlLinkScanner::HandStyleLink(const CssLink& link) {
    const auto start = static_cast<std::size_t>(link.offset);
    const std::size_t rawStart = styleOffsets_[start];
    const std::size_t rawEnd = styleOffsets_[start + link.written.size()];
    stylePlace_ = PageLines::PlaceAfter(
        stylePlace_, std::string_view(styleRaw_).substr(stylePlaced_, rawStart - stylePlaced_));
    stylePlaced_ = rawStart;
    sink_({kAnyElement, kStyle, std::string_view(styleRaw_).substr(rawStart, rawEnd - rawStart),
           link.decoded, stylePlace_, ignored_, LinkRole::Plain});
}

void HtmlLinkScanner::Text(std::string_view bytes, TextPlace place) {
    if (!inStyleText_) {
        styleText_->Restart(place);
        inStyleText_ = true;
    }
    styleText_->Scan(bytes);
}

void HtmlLinkScanner::TextEnd() {
    if (inStyleText_) {
        styleText_->Finish();
        inStyleText_ = false;
    }
}

// Each candidate of a srcset is found in the decoded value (a reference may stand for a blank
// or a comma), and handed with the bytes that gave it.
void HtmlLinkScanner::HandSrcset(const HeldValue& held) {
    DecodeAttributeValue(held.raw, decoded_, rawOffsets_);
    ParseSrcset(decoded_, candidates_);
    PartsOfValue parts(held);
    for (const SrcsetCandidate& candidate : candidates_) {
        HandPart(parts, kSrcset, candidate.start, candidate.size);
    }
}

// A part of the value held, decoded into decoded_ with its rawOffsets_: the bytes that gave it,
// at their place. Parts come in the order of the value.
void HtmlLinkScanner::HandPart(PartsOfValue& parts, std::string_view attribute, std::size_t start,
                               std::size_t size) {
    const std::string_view raw = parts.held.raw;
    const std::size_t rawStart = rawOffsets_[start];
    const std::size_t rawEnd = rawOffsets_[start + size];
    parts.place =
        PageLines::PlaceAfter(parts.place, raw.substr(parts.placed, rawStart - parts.placed));
    parts.placed = rawStart;
    sink_({element_, attribute, raw.substr(rawStart, rawEnd - rawStart),
           std::string_view(decoded_).substr(start, size), parts.place, ignored_, role_});
}

}  // namespace zarvelingtop
