#include "read/HtmlAnchorScanner.h"

#include <utility>

namespace zarvelingtop {

HtmlAnchorScanner::HtmlAnchorScanner(AnchorSink sink) : sink_(std::move(sink)), tokenizer_(*this) {}

bool HtmlAnchorScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

std::span<const std::string_view> HtmlAnchorScanner::StartTag(std::string_view element,
                                                              HtmlSpace space) {
    values_.Clear();
    return HtmlAnchorValues::AttributesOf(element, space);
}

void HtmlAnchorScanner::Value(std::size_t /*index*/, std::string_view raw, TextPlace /*place*/) {
    values_.Hold(raw);
}

void HtmlAnchorScanner::TagEnd() {
    values_.HandOut(sink_);
}

}  // namespace zarvelingtop
