/*
 * Turns the tokens of a CSS text into links and hands each to a sink as soon as its token arrives.
 * Bytes go through Scan and Finish to the tokenizer, which calls Token back during those same
 * calls. Token first follows the rules at a stylesheet's top level, then checks what the innermost
 * open level expects, and last opens or closes levels. The levels and the rule state carry over
 * from one piece of bytes to the next, so a new text needs Restart first.
 */
#include "css/CssLinkScanner.h"

#include <utility>

namespace zarvelingtop {

namespace {

constexpr std::string_view kUrl = "url";
constexpr std::string_view kSrc = "src";
constexpr std::string_view kImageSet = "image-set";

bool IsClosing(CssTokenKind kind) {
    return kind == CssTokenKind::CloseParen || kind == CssTokenKind::CloseSquare ||
           kind == CssTokenKind::CloseCurly;
}

}  // namespace

// The tokenizer keeps a reference to this object as its sink, so a copied or moved scanner would
// have its tokens sent to the old one.
CssLinkScanner::CssLinkScanner(LinkSink sink, Text text, TextPlace start)
    : sink_(std::move(sink)), text_(text), tokenizer_(*this, start) {}

void CssLinkScanner::Scan(std::string_view bytes) {
    tokenizer_.Scan(bytes);
}

void CssLinkScanner::Finish() {
    tokenizer_.Finish();
}

void CssLinkScanner::Restart(TextPlace start) {
    tokenizer_.Restart(start);
    levels_.clear();
    unnamedLevels_ = 0;
    rule_ = Rule::None;
}

void CssLinkScanner::Token(const CssToken& token) {
    const bool topLevel = levels_.empty() && unnamedLevels_ == 0;
    // The top level of a stylesheet is a list of rules: an at-rule ends at its ";" or its block,
    // a qualified rule at its block; an @import's URL is the first thing after its name.
    if (text_ == Text::Stylesheet && topLevel) {
        switch (rule_) {
            case Rule::None:
                if (token.kind == CssTokenKind::Whitespace || token.kind == CssTokenKind::Cdo ||
                    token.kind == CssTokenKind::Cdc) {
                    return;
                }
                if (token.kind == CssTokenKind::AtKeyword) {
                    // The tokenizer lower-cases names, so "@IMPORT" matches too. A name that was
                    // cut is no match, as its lost part is unknown.
                    rule_ = token.name == "import" && !token.nameCut ? Rule::ImportPrelude
                                                                     : Rule::AtRule;
                    return;
                }
                // No return here: the first token may itself be a bracket, like the "[" of
                // "[href]", and must still open its level below.
                rule_ = Rule::Qualified;
                break;
            case Rule::ImportPrelude:
                if (token.kind == CssTokenKind::Whitespace) {
                    return;
                }
                // Set before the token is looked at, so that the URL has one chance only and later
                // strings of the same rule are not taken for imports.
                rule_ = Rule::AtRule;
                if (token.kind == CssTokenKind::String || token.kind == CssTokenKind::Url) {
                    // Returning keeps a Url token from being handed a second time, as a plain
                    // "url", by the switch below.
                    Hand(token, kImport);
                    return;
                }
                if (token.kind == CssTokenKind::Function && token.name == kUrl) {
                    Open(CssTokenKind::CloseParen, Inside::FirstString, kImport);
                    return;
                }
                break;
            case Rule::AtRule:
                if (token.kind == CssTokenKind::Semicolon) {
                    rule_ = Rule::None;
                    return;
                }
                break;
            case Rule::Qualified:
                break;
        }
    }
    if (!levels_.empty() && unnamedLevels_ == 0 && token.kind != CssTokenKind::Whitespace) {
        // Use this reference only before the switch: the push_back in Open may move the levels.
        Level& level = levels_.back();
        if (level.inside == Inside::FirstString) {
            // Only the first token of url( or src( may be its URL.
            if (token.kind == CssTokenKind::String) {
                Hand(token, level.construct);
            }
            // The chance is used up whatever the token was, so url("a" "b") hands over "a" alone.
            level.inside = Inside::Other;
        } else if (level.inside == Inside::Images && token.kind == CssTokenKind::String) {
            // Only strings directly inside count. In image-set("a.png" type("image/png")) the
            // second string stands in the level of type( and is left out.
            Hand(token, kImageSet);
        }
    }
    switch (token.kind) {
        case CssTokenKind::Url:
            Hand(token, kUrl);
            return;
        case CssTokenKind::Function:
            if (token.nameCut) {
                Open(CssTokenKind::CloseParen);
            } else if (token.name == kUrl || token.name == kSrc) {
                // The scanner's own constants are passed on, not token.name, because a link's
                // construct must stay valid for the whole program.
                Open(CssTokenKind::CloseParen, Inside::FirstString,
                     token.name == kUrl ? kUrl : kSrc);
            } else if (token.name == kImageSet || token.name == "-webkit-image-set") {
                Open(CssTokenKind::CloseParen, Inside::Images);
            } else {
                // Functions of no interest open a level too, or their ")" would close the one
                // around them.
                Open(CssTokenKind::CloseParen);
            }
            return;
        case CssTokenKind::OpenParen:
            Open(CssTokenKind::CloseParen);
            return;
        case CssTokenKind::OpenSquare:
            Open(CssTokenKind::CloseSquare);
            return;
        case CssTokenKind::OpenCurly:
            Open(CssTokenKind::CloseCurly);
            return;
        default:
            if (IsClosing(token.kind)) {
                Close(token.kind);
            }
            return;
    }
}

void CssLinkScanner::Open(CssTokenKind closer, Inside inside, std::string_view construct) {
    if (levels_.size() < kDepthLimit && unnamedLevels_ == 0) {
        levels_.push_back({closer, inside, construct});
    } else {
        // The 257th nested level and deeper ones are only counted, which bounds the memory that
        // deep nesting can take. Close takes the counted ones off first.
        ++unnamedLevels_;
    }
}

// A closing bracket closes the innermost level when it is that level's; inside a block or
// function another one is a token of it, and at the top level one of the rule.
void CssLinkScanner::Close(CssTokenKind closer) {
    if (unnamedLevels_ > 0) {
        --unnamedLevels_;
        return;
    }
    if (levels_.empty() || levels_.back().closer != closer) {
        return;
    }
    levels_.pop_back();
    // A block opened at the top level ends its rule.
    if (levels_.empty() && closer == CssTokenKind::CloseCurly) {
        // Other brackets leave the rule open: after the "]" of "a[b] {}" its block is still to
        // come.
        rule_ = Rule::None;
    }
}

// The link holds views, so a sink that wants to keep the text after its call must copy it.
void CssLinkScanner::Hand(const CssToken& token, std::string_view construct) {
    sink_({construct, token.written, token.value, token.place, token.offset});
}

}  // namespace zarvelingtop
