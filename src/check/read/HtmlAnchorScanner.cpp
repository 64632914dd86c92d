#include "read/HtmlAnchorScanner.h"

#include <utility>

#include "read/HtmlCharacterReferences.h"

namespace zarvelingtop {

namespace {
constexpr std::array<std::string_view, 1> kId = {"id"};
constexpr std::array<std::string_view, 2> kIdAndName = {"id", "name"};
}  // namespace

HtmlAnchorScanner::HtmlAnchorScanner(AnchorSink sink) : sink_(std::move(sink)), tokenizer_(*this) {}

bool HtmlAnchorScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

std::span<const std::string_view> HtmlAnchorScanner::StartTag(std::string_view element,
                                                              HtmlSpace space) {
    heldCount_ = 0;
    if (space == HtmlSpace::Html && element == "a") {
        return kIdAndName;
    }
    return kId;
}

void HtmlAnchorScanner::Value(std::size_t /*index*/, std::string_view raw, TextPlace /*place*/) {
    if (!raw.empty()) {
        held_[heldCount_++].assign(raw);
    }
}

void HtmlAnchorScanner::TagEnd() {
    for (std::size_t at = 0; at < heldCount_; ++at) {
        DecodeAttributeValue(held_[at], decoded_);
        sink_(decoded_);
    }
    heldCount_ = 0;
}

}  // namespace zarvelingtop
