/*
 * Passes each piece of a page to the tokenizer and, called back by it, gathers the wanted values
 * of one start tag, handing them to the sink only when that tag has ended.
 */
#include "read/HtmlAnchorScanner.h"

#include <utility>

namespace zarvelingtop {

HtmlAnchorScanner::HtmlAnchorScanner(AnchorSink sink) : sink_(std::move(sink)), tokenizer_(*this) {}

bool HtmlAnchorScanner::Scan(std::string_view bytes) {
    return tokenizer_.Scan(bytes);
}

HtmlTokenizer::Wanted HtmlAnchorScanner::StartTag(std::string_view element, HtmlSpace space) {
    values_.Clear();
    return {HtmlAnchorValues::AttributesOf(element, space), 0};  // anchors need no places
}

void HtmlAnchorScanner::Value(std::size_t /*index*/, std::string_view raw, TextPlace /*place*/) {
    values_.Hold(raw);
}

void HtmlAnchorScanner::TagEnd() {
    values_.HandOut(sink_);
}

}  // namespace zarvelingtop
