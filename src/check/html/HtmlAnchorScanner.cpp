#include "html/HtmlAnchorScanner.h"

#include <utility>

namespace zarvelingtop {

HtmlAnchorScanner::HtmlAnchorScanner(AnchorSink sink) : sink_(std::move(sink)), tokenizer_(*this) {}

bool HtmlAnchorScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

HtmlTokenizer::Wanted HtmlAnchorScanner::StartTag(std::string_view element, HtmlSpace space) {
    values_.Clear();
    // Anchors need no places, and a tag without them hands nothing at its end.
    return {HtmlAnchorValues::AttributesOf(element, space), 0, true};
}

void HtmlAnchorScanner::Value(std::size_t /*index*/, std::string_view raw, TextPlace /*place*/) {
    values_.Hold(raw);
}

void HtmlAnchorScanner::TagEnd() {
    values_.HandOut(sink_);
}

}  // namespace zarvelingtop
