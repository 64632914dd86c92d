#include "html/HtmlLinkScanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "html/HtmlCharacterReferences.h"
#include "html/HtmlName.h"
#include "html/RefreshUrl.h"
#include "util/AsciiCase.h"

namespace zarvelingtop {

namespace {

constexpr std::string_view kSrcset = "srcset";
constexpr std::string_view kRefresh = "refresh";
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

// What a link element's tag is asked for: its link attributes, the attribute that says that they
// are not to be checked, then, when anchors are wanted too, its anchor attributes. One list for
// each link element of kLinkElements, in its order, and one for SVG's link elements; every other
// element is asked for its anchor attributes alone.
std::vector<std::string_view> Wanted(std::span<const std::string_view> links,
                                     std::string_view element, HtmlSpace space, bool anchors) {
    std::vector<std::string_view> names(links.begin(), links.end());
    names.push_back(kIgnoreAttribute);
    if (anchors) {
        const auto anchorNames = HtmlAnchorValues::AttributesOf(element, space);
        names.insert(names.end(), anchorNames.begin(), anchorNames.end());
    }
    return names;
}

std::vector<std::vector<std::string_view>> WantedLists(bool anchors) {
    std::vector<std::vector<std::string_view>> lists;
    for (const LinkElement& element : kLinkElements) {
        lists.push_back(Wanted(element.attributes, element.name, HtmlSpace::Html, anchors));
    }
    // SVG's anchor attributes are the same on every element.
    lists.push_back(Wanted(kSvgHref, "a", HtmlSpace::Svg, anchors));
    return lists;
}

const std::vector<std::vector<std::string_view>> kWithoutAnchors = WantedLists(false);
const std::vector<std::vector<std::string_view>> kWithAnchors = WantedLists(true);

}  // namespace

HtmlLinkScanner::HtmlLinkScanner(ValueSink sink, AnchorSink anchors)
    : sink_(std::move(sink)), anchorSink_(std::move(anchors)), tokenizer_(*this) {}

bool HtmlLinkScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

void HtmlLinkScanner::Finish() {
    heldCount_ = 0;
    anchors_.Clear();
}

HtmlTokenizer::Wanted HtmlLinkScanner::StartTag(std::string_view element, HtmlSpace space) {
    heldCount_ = 0;
    ignored_ = false;
    attributes_ = {};
    std::size_t list = kNoList;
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
            list = kWithAnchors.size() - 1;
        }
    }
    // Only the link values have places; the ignore attribute comes right after them.
    ignoreIndex_ = list == kNoList ? kNoList : attributes_.size();
    if (!anchorSink_) {
        // A tag without values hands nothing at its end.
        if (list == kNoList) {
            return {{}, 0, true};
        }
        return {kWithoutAnchors[list], attributes_.size(), true};
    }
    anchors_.Clear();
    if (list != kNoList) {
        return {kWithAnchors[list], attributes_.size(), true};
    }
    return {HtmlAnchorValues::AttributesOf(element, space), 0, true};
}

void HtmlLinkScanner::Value(std::size_t index, std::string_view raw, TextPlace place) {
    if (index == ignoreIndex_) {
        ignored_ = true;
        return;
    }
    if (index >= attributes_.size()) {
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
        sink_({element_, attributes_[held.attribute], held.raw, decoded_, held.place, ignored_});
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
            refresh = std::equal(decoded_.begin(), decoded_.end(), kRefresh.begin(), kRefresh.end(),
                                 [](char c, char lower) { return LowerAscii(c) == lower; });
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
           std::string_view(decoded_).substr(start, size), parts.place, ignored_});
}

}  // namespace zarvelingtop
