/*
 * Gathers what a start tag may name as an anchor, as written, and decodes it only when handing it
 * out, so the calls for each tag run Clear, Hold, HandOut.
 */
#include "html/HtmlAnchorValues.h"

#include "html/HtmlCharacterReferences.h"

namespace zarvelingtop {

namespace {
constexpr std::array<std::string_view, 1> kId = {"id"};
constexpr std::array<std::string_view, 2> kIdAndName = {"id", "name"};
}  // namespace

std::span<const std::string_view> HtmlAnchorValues::AttributesOf(std::string_view element,
                                                                 HtmlSpace space) {
    if (space == HtmlSpace::Html && element == "a") {
        return kIdAndName;
    }
    return kId;
}

void HtmlAnchorValues::Hold(std::string_view raw) {
    // held_ has two slots, so a tag may give at most two non-empty values before the next Clear or
    // HandOut.
    if (!raw.empty()) {
        held_[heldCount_++].assign(raw);
    }
}

void HtmlAnchorValues::HandOut(const AnchorSink& sink) {
    for (std::size_t at = 0; at < heldCount_; ++at) {
        DecodeAttributeValue(held_[at], decoded_);
        sink(decoded_);
    }
    heldCount_ = 0;
}

}  // namespace zarvelingtop
