#include "html/HtmlTokenizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "html/HtmlByteSearch.h"

#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"

namespace zarvelingtop {

namespace {

enum ByteClass : std::uint8_t {
    kWhitespace = 1 << 0,  // TAB, LF, FF, CR, SPACE (the input stream makes CR a LF)
    kLetter = 1 << 1,      // ASCII letters
    kEndsTagName = 1 << 2,
    kEndsAttributeName = 1 << 3,
    kEndsUnquotedValue = 1 << 4,
    kBetweenAttributes = 1 << 5,  // blanks and "/"
    kEndsPlainName = 1 << 6,      // what ends a name in the plain form of PassPlainAttributes
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : kAsciiWhitespace) {
        classes[static_cast<unsigned char>(c)] |=
            kWhitespace | kEndsTagName | kEndsAttributeName | kEndsUnquotedValue;
    }
    for (std::size_t c = 'a'; c <= 'z'; ++c) {
        classes[c] |= kLetter;
        classes[c - 'a' + 'A'] |= kLetter;
    }
    // NUL stops the loops over names too, which write it as U+FFFD and go on.
    for (const char c : std::string_view("/>\0", 3)) {
        classes[static_cast<unsigned char>(c)] |= kEndsTagName | kEndsAttributeName;
    }
    classes['='] |= kEndsAttributeName;
    for (const char c : std::string_view("\t\n\f\r /")) {
        classes[static_cast<unsigned char>(c)] |= kBetweenAttributes | kEndsPlainName;
    }
    classes['='] |= kEndsPlainName;
    classes['>'] |= kEndsPlainName;
    classes['>'] |= kEndsUnquotedValue;
    return classes;
}();

bool Is(char c, ByteClass byteClass) {
    return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}

using html_byte_search::Find;
using html_byte_search::FindAnyOf;

const char* FindDashOrLessThanSign(const char* p, const char* end) {
    return FindAnyOf<'-', '<'>(p, end);
}

// The first byte of [p, end) of byteClass. Names are short: a loop beats a vector search.
const char* SkipTo(const char* p, const char* end, ByteClass byteClass) {
    while (p < end && !Is(*p, byteClass)) {
        ++p;
    }
    return p;
}

// The first byte of [p, end) that ends an unquoted value: a blank or ">".
const char* UnquotedValueEnd(const char* p, const char* end) {
    for (;; ++p) {
        p = html_byte_search::FindControlBlankOrGreaterThan(p, end);
        if (p == end || Is(*p, kEndsUnquotedValue)) {
            return p;
        }
    }
}

// Passes over the attributes of a tag from p (the byte after the tag's name: a blank or "/") to
// its ">", when they have the plain form of nearly every tag of a real page: each a name alone,
// or a name followed right away by "=" and a value (quoted or not), with blanks and "/" between
// them. Only ">", "=" and quotes change the state in that form, so it jumps from one to the next.
// names(from, mark, first, last) hears of the names between from and each mark ("=" or ">"; an
// "=" follows the last of them), with the value that follows "=" from first to last: the bytes
// in its quotes or up to a blank or ">", or, for an "=" the tag's end follows, the "=" itself
// and no bytes. Answers the ">", and whether a "/" stands right before it; or nullptr when the
// attributes take another form or the piece ends first.
template <typename Names>
[[gnu::always_inline]] inline const char* PassPlainAttributes(const char* p, const char* end,
                                                              bool& selfClosing,
                                                              const Names& names) {
    for (;;) {
        const char* const mark = FindAnyOf<'>', '=', '"', '\''>(p, end);
        if (mark == end || *mark == '"' || *mark == '\'') {
            return nullptr;  // a quote in a name
        }
        if (*mark == '>') {
            names(p, mark, mark, mark);
            selfClosing = mark > p && mark[-1] == '/';
            return mark;
        }
        if (mark == p || Is(mark[-1], kBetweenAttributes)) {
            return nullptr;  // an "=" that starts a name, or that a blank parts from its name
        }
        const char* const first = mark + 1;
        if (first == end || Is(*first, kWhitespace)) {
            return nullptr;
        }
        if (*first == '>') {
            names(p, mark, mark, mark);
            selfClosing = false;
            return first;
        }
        const bool quoted = *first == '"' || *first == '\'';
        const char* const last = *first == '"'    ? FindAnyOf<'"'>(first + 1, end)
                                 : *first == '\'' ? FindAnyOf<'\''>(first + 1, end)
                                                  : UnquotedValueEnd(first, end);
        if (last == end) {
            return nullptr;
        }
        names(p, mark, quoted ? first + 1 : first, last);
        p = quoted ? last + 1 : last;
        if (p != end && *p == '>') {
            selfClosing = false;
            return p;
        }
    }
}

const char* SkipWhitespace(const char* p, const char* end) {
    while (p < end && Is(*p, kWhitespace)) {
        ++p;
    }
    return p;
}

constexpr std::string_view kCommentStart = "--";
constexpr std::string_view kDoctype = "DOCTYPE";
constexpr std::string_view kCdataStart = "[CDATA[";
constexpr std::string_view kScript = "script";

}  // namespace

HtmlTokenizer::HtmlTokenizer(Sink& sink) : sink_(sink) {}

bool HtmlTokenizer::Scan(std::string_view bytes) {
    if (state_ == State::PlainText) {
        return false;
    }
    lines_.StartPiece(bytes);
    piece_ = bytes.data();
    end_ = piece_ + bytes.size();
    textFrom_ = piece_;
    Run(piece_);
    if (handingText_) {
        HandTextSoFar();
    }
    lines_.EndPiece();
    return state_ != State::PlainText;
}

// The tokenizer's states, each a label named as the standard names it (with its comment and
// CDATA states, the doctype's and the escapes of script data). A state goes to the next one
// directly; "reconsume" in the standard is a jump without moving p. A state that runs out of
// bytes is kept in state_, and the next piece starts there.
void HtmlTokenizer::Run(const char* p) {
    const char* const end = end_;
    char quote = '"';  // of the quoted value being read
    const auto pause = [&](State state) { state_ = state; };

resume:
    switch (state_) {
        case State::Data:
            goto data;
        case State::TagOpen:
            goto tagOpen;
        case State::EndTagOpen:
            goto endTagOpen;
        case State::TagName:
            goto tagName;
        case State::BeforeAttributeName:
            goto beforeAttributeName;
        case State::AttributeName:
            goto attributeName;
        case State::AfterAttributeName:
            goto afterAttributeName;
        case State::BeforeAttributeValue:
            goto beforeAttributeValue;
        case State::AttributeValueDoubleQuoted:
            quote = '"';
            goto attributeValueQuoted;
        case State::AttributeValueSingleQuoted:
            quote = '\'';
            goto attributeValueQuoted;
        case State::AttributeValueUnquoted:
            goto attributeValueUnquoted;
        case State::AfterAttributeValueQuoted:
            goto afterAttributeValueQuoted;
        case State::SelfClosingStartTag:
            goto selfClosingStartTag;
        case State::MarkupDeclarationOpen:
            goto markupDeclarationOpen;
        case State::BogusComment:
            goto bogusComment;
        case State::CommentStart:
            goto commentStart;
        case State::CommentStartDash:
            goto commentStartDash;
        case State::Comment:
            goto comment;
        case State::CommentEndDash:
            goto commentEndDash;
        case State::CommentEnd:
            goto commentEnd;
        case State::CommentEndBang:
            goto commentEndBang;
        case State::CdataSection:
            goto cdataSection;
        case State::CdataSectionBracket:
            goto cdataSectionBracket;
        case State::CdataSectionEnd:
            goto cdataSectionEnd;
        case State::RcData:
            goto rcData;
        case State::RawText:
            goto rawText;
        case State::TextLessThanSign:
            goto textLessThanSign;
        case State::TextEndTagOpen:
            goto textEndTagOpen;
        case State::TextEndTagName:
            goto textEndTagName;
        case State::ScriptData:
            goto scriptData;
        case State::ScriptDataLessThanSign:
            goto scriptDataLessThanSign;
        case State::ScriptDataEscapeStart:
            goto scriptDataEscapeStart;
        case State::ScriptDataEscapeStartDash:
            goto scriptDataEscapeStartDash;
        case State::ScriptDataEscaped:
            goto scriptDataEscaped;
        case State::ScriptDataEscapedDash:
            goto scriptDataEscapedDash;
        case State::ScriptDataEscapedDashDash:
            goto scriptDataEscapedDashDash;
        case State::ScriptDataEscapedLessThanSign:
            goto scriptDataEscapedLessThanSign;
        case State::ScriptDataDoubleEscapeStart:
            goto scriptDataDoubleEscapeStart;
        case State::ScriptDataDoubleEscaped:
            goto scriptDataDoubleEscaped;
        case State::ScriptDataDoubleEscapedDash:
            goto scriptDataDoubleEscapedDash;
        case State::ScriptDataDoubleEscapedDashDash:
            goto scriptDataDoubleEscapedDashDash;
        case State::ScriptDataDoubleEscapedLessThanSign:
            goto scriptDataDoubleEscapedLessThanSign;
        case State::ScriptDataDoubleEscapeEnd:
            goto scriptDataDoubleEscapeEnd;
        case State::PlainText:
            return;
    }
    return;

data:
    p = PassQuietData(p);
    if (p == end) {
        return pause(State::Data);
    }
    ++p;
tagOpen:
    if (p == end) {
        return pause(State::TagOpen);
    }
    if (*p == '!') {
        ++p;
        declarationMatched_ = 0;
        goto markupDeclarationOpen;
    }
    if (*p == '/') {
        ++p;
        goto endTagOpen;
    }
    if (Is(*p, kLetter)) {
        BeginTag(false);
        goto tagName;
    }
    if (*p == '?') {
        goto bogusComment;
    }
    goto data;  // any other "<" is text

endTagOpen:
    if (p == end) {
        return pause(State::EndTagOpen);
    }
    if (Is(*p, kLetter)) {
        BeginTag(true);
        goto tagName;
    }
    if (*p == '>') {
        ++p;  // "</>" is nothing
        goto data;
    }
    goto bogusComment;

tagName : {
    const char* const start = p;
    p = SkipTo(p, end, kEndsTagName);
    if (tagNameKept_) {
        tagName_.Append(start, p);
    }
    if (p == end) {
        return pause(State::TagName);
    }
    const char c = *p++;
    if (c == '\0') {
        if (tagNameKept_) {
            tagName_.AppendReplacementCharacter();
        }
        goto tagName;
    }
    EndTagName();
    if (c == '>') {
        goto emitTag;
    }
    if (!tag_.notesAttributes || endTag_) {
        if (const char* const tagEnd =
                attributeNamesKept_
                    ? ReadPlainAttributes(p - 1, end)
                    : PassPlainAttributes(p - 1, end, selfClosing_, [](auto&&...) {})) {
            p = tagEnd + 1;
            goto emitTag;
        }
    }
    if (c == '/') {
        goto selfClosingStartTag;
    }
}
beforeAttributeName:
    p = SkipWhitespace(p, end);
    if (p == end) {
        return pause(State::BeforeAttributeName);
    }
    if (*p == '/') {
        ++p;
        goto selfClosingStartTag;
    }
    if (*p == '>') {
        ++p;
        goto emitTag;
    }
    BeginAttribute();
    if (*p == '=') {
        if (attributeNamesKept_) {
            attributeName_.Append('=');  // an attribute named "="
        }
        ++p;
    }
attributeName : {
    const char* const start = p;
    p = SkipTo(p, end, kEndsAttributeName);
    if (attributeNamesKept_) {
        attributeName_.Append(start, p);
    }
    if (p == end) {
        return pause(State::AttributeName);
    }
    if (*p == '\0') {
        if (attributeNamesKept_) {
            attributeName_.AppendReplacementCharacter();
        }
        ++p;
        goto attributeName;
    }
    EndAttributeName(p);
    const char c = *p++;
    if (c == '=') {
        goto beforeAttributeValue;
    }
    if (c == '/') {
        goto selfClosingStartTag;
    }
    if (c == '>') {
        goto emitTag;
    }
}
afterAttributeName:
    p = SkipWhitespace(p, end);
    if (p == end) {
        return pause(State::AfterAttributeName);
    }
    switch (*p) {
        case '/':
            ++p;
            goto selfClosingStartTag;
        case '=':
            ++p;
            goto beforeAttributeValue;
        case '>':
            ++p;
            goto emitTag;
        default:
            BeginAttribute();
            goto attributeName;
    }

beforeAttributeValue:
    p = SkipWhitespace(p, end);
    if (p == end) {
        return pause(State::BeforeAttributeValue);
    }
    switch (*p) {
        case '"':
        case '\'':
            quote = *p++;
            StartValue(p);
            goto attributeValueQuoted;
        case '>':
            ++p;
            goto emitTag;  // the attribute has no value
        default:
            StartValue(p);
            goto attributeValueUnquoted;
    }

attributeValueQuoted : {
    const char* const close = Find(p, end, quote);
    KeepValue(p, close);
    if (close == end) {
        return pause(quote == '"' ? State::AttributeValueDoubleQuoted
                                  : State::AttributeValueSingleQuoted);
    }
    FinishAttribute();
    p = close + 1;
}
afterAttributeValueQuoted:
    if (p == end) {
        return pause(State::AfterAttributeValueQuoted);
    }
    if (Is(*p, kWhitespace)) {
        ++p;
        goto beforeAttributeName;
    }
    if (*p == '/') {
        ++p;
        goto selfClosingStartTag;
    }
    if (*p == '>') {
        ++p;
        goto emitTag;
    }
    goto beforeAttributeName;  // a blank is missing

attributeValueUnquoted : {
    const char* const start = p;
    p = UnquotedValueEnd(p, end);
    KeepValue(start, p);
    if (p == end) {
        return pause(State::AttributeValueUnquoted);
    }
    FinishAttribute();
    if (*p++ == '>') {
        goto emitTag;
    }
    goto beforeAttributeName;
}

selfClosingStartTag:
    if (p == end) {
        return pause(State::SelfClosingStartTag);
    }
    if (*p == '>') {
        ++p;
        selfClosing_ = true;
        goto emitTag;
    }
    goto beforeAttributeName;

emitTag : {
    FinishAttribute();
    if (endTag_) {
        model_.Close(tagName_);
        goto data;
    }
    if (!wanted_.empty()) {
        sink_.TagEnd();
    }
    const bool notes = tag_.notesAttributes;
    const HtmlText text = model_.Open(tagName_, tag_, selfClosing_, notes && noted_,
                                      notes ? std::string_view(notedValue_) : std::string_view());
    if (text == HtmlText::Data) {
        goto data;
    }
    EnterText(text);
    if (text == HtmlText::RawText && textWanted_) {
        handingText_ = true;
        textFrom_ = p;
    }
    goto resume;
}

// "<!" opens a comment with "--", a doctype with "DOCTYPE" (any case) and, in foreign content
// only, a CDATA section with "[CDATA["; anything else, "<![CDATA[" in HTML content too, starts a
// bogus comment. None of these holds a ">", so a bogus comment may start at the byte that
// differs.
markupDeclarationOpen:
    if (p == end) {
        return pause(State::MarkupDeclarationOpen);
    }
    if (declarationMatched_ == 0) {
        if (*p == '-') {
            declaration_ = kCommentStart;
        } else if (UpperAscii(*p) == 'D') {
            declaration_ = kDoctype;
        } else if (*p == '[' && model_.InForeignContent()) {
            declaration_ = kCdataStart;
        } else {
            goto bogusComment;
        }
    }
    if ((declaration_ == kDoctype ? UpperAscii(*p) : *p) != declaration_[declarationMatched_]) {
        goto bogusComment;
    }
    ++p;
    if (++declarationMatched_ < declaration_.size()) {
        goto markupDeclarationOpen;
    }
    if (declaration_ == kCommentStart) {
        goto commentStart;
    }
    if (declaration_ == kDoctype) {
        goto bogusComment;  // a doctype ends at the first ">", quoted identifiers or not
    }
    goto cdataSection;

bogusComment:
    p = Find(p, end, '>');
    if (p == end) {
        return pause(State::BogusComment);
    }
    ++p;
    goto data;

commentStart:
    if (p == end) {
        return pause(State::CommentStart);
    }
    if (*p == '-') {
        ++p;
        goto commentStartDash;
    }
    if (*p == '>') {
        ++p;  // <!-->
        goto data;
    }
    goto comment;

commentStartDash:
    if (p == end) {
        return pause(State::CommentStartDash);
    }
    if (*p == '-') {
        ++p;
        goto commentEnd;
    }
    if (*p == '>') {
        ++p;  // <!--->
        goto data;
    }
    goto comment;

// Only "-" changes the state inside a comment: the standard's states for "<!--" inside one only
// report errors, and end where "--" does.
comment:
    p = Find(p, end, '-');
    if (p == end) {
        return pause(State::Comment);
    }
    ++p;
commentEndDash:
    if (p == end) {
        return pause(State::CommentEndDash);
    }
    if (*p != '-') {
        goto comment;
    }
    ++p;
commentEnd:
    if (p == end) {
        return pause(State::CommentEnd);
    }
    switch (*p) {
        case '>':
            ++p;
            goto data;
        case '!':
            ++p;
            goto commentEndBang;
        case '-':
            ++p;
            goto commentEnd;
        default:
            goto comment;
    }

commentEndBang:
    if (p == end) {
        return pause(State::CommentEndBang);
    }
    if (*p == '-') {
        ++p;
        goto commentEndDash;
    }
    if (*p == '>') {
        ++p;  // --!>
        goto data;
    }
    goto comment;

cdataSection:
    p = Find(p, end, ']');
    if (p == end) {
        return pause(State::CdataSection);
    }
    ++p;
cdataSectionBracket:
    if (p == end) {
        return pause(State::CdataSectionBracket);
    }
    if (*p != ']') {
        goto cdataSection;
    }
    ++p;
cdataSectionEnd:
    if (p == end) {
        return pause(State::CdataSectionEnd);
    }
    if (*p == ']') {
        ++p;
        goto cdataSectionEnd;
    }
    if (*p == '>') {
        ++p;
        goto data;
    }
    goto cdataSection;

rcData:
    textState_ = State::RcData;
    goto textUpToLessThanSign;
rawText:
    textState_ = State::RawText;
textUpToLessThanSign:
    p = Find(p, end, '<');
    if (p == end) {
        return pause(textState_);
    }
    lessThan_ = p++;
textLessThanSign:
    if (p == end) {
        return pause(State::TextLessThanSign);
    }
    if (*p != '/') {
        state_ = textState_;
        TextGoesOn();
        goto resume;
    }
    ++p;
textEndTagOpen:
    if (p == end) {
        return pause(State::TextEndTagOpen);
    }
    nameMatched_ = 0;
    if (!Is(*p, kLetter)) {
        state_ = textState_;
        TextGoesOn();
        goto resume;
    }
// The end tag of the element whose text is read ends that text when its name is the element's
// (in any case) and a blank, "/" or ">" follows; the tag is then read as any end tag. A letter
// that differs, or any other byte, is text: read again as such.
textEndTagName : {
    const std::string_view name = textElement_.View();
    for (; p < end && Is(*p, kLetter); ++p) {
        if (nameMatched_ == name.size() || LowerAscii(*p) != name[nameMatched_]) {
            state_ = textState_;
            TextGoesOn();
            goto resume;
        }
        ++nameMatched_;
    }
    if (p == end) {
        return pause(State::TextEndTagName);
    }
    const char c = *p;
    if (nameMatched_ != name.size() || !(Is(c, kWhitespace) || c == '/' || c == '>')) {
        state_ = textState_;
        TextGoesOn();
        goto resume;
    }
    if (handingText_) {
        EndText();
    }
    ++p;
    BeginTag(true);
    tagName_ = textElement_;
    if (c == '>') {
        goto emitTag;
    }
    if (c == '/') {
        goto selfClosingStartTag;
    }
    goto beforeAttributeName;
}

scriptData:
    textState_ = State::ScriptData;
    p = Find(p, end, '<');
    if (p == end) {
        return pause(State::ScriptData);
    }
    ++p;
scriptDataLessThanSign:
    if (p == end) {
        return pause(State::ScriptDataLessThanSign);
    }
    if (*p == '/') {
        ++p;
        goto textEndTagOpen;
    }
    if (*p != '!') {
        goto scriptData;
    }
    ++p;
scriptDataEscapeStart:
    if (p == end) {
        return pause(State::ScriptDataEscapeStart);
    }
    if (*p != '-') {
        goto scriptData;
    }
    ++p;
scriptDataEscapeStartDash:
    if (p == end) {
        return pause(State::ScriptDataEscapeStartDash);
    }
    if (*p != '-') {
        goto scriptData;
    }
    ++p;
    goto scriptDataEscapedDashDash;

// Escaped (and double-escaped) script data changes state only at "-" and "<".
scriptDataEscaped:
    textState_ = State::ScriptDataEscaped;
    p = FindDashOrLessThanSign(p, end);
    if (p == end) {
        return pause(State::ScriptDataEscaped);
    }
    if (*p++ == '<') {
        goto scriptDataEscapedLessThanSign;
    }
scriptDataEscapedDash:
    if (p == end) {
        return pause(State::ScriptDataEscapedDash);
    }
    switch (*p++) {
        case '-':
            goto scriptDataEscapedDashDash;
        case '<':
            goto scriptDataEscapedLessThanSign;
        default:
            goto scriptDataEscaped;
    }

scriptDataEscapedDashDash:
    if (p == end) {
        return pause(State::ScriptDataEscapedDashDash);
    }
    switch (*p++) {
        case '-':
            goto scriptDataEscapedDashDash;
        case '<':
            goto scriptDataEscapedLessThanSign;
        case '>':
            goto scriptData;
        default:
            goto scriptDataEscaped;
    }

scriptDataEscapedLessThanSign:
    if (p == end) {
        return pause(State::ScriptDataEscapedLessThanSign);
    }
    textState_ = State::ScriptDataEscaped;
    nameMatched_ = 0;
    if (*p == '/') {
        ++p;
        goto textEndTagOpen;
    }
    if (!Is(*p, kLetter)) {
        goto scriptDataEscaped;
    }
scriptDataDoubleEscapeStart:
    if (p == end) {
        return pause(State::ScriptDataDoubleEscapeStart);
    }
    switch (MatchScript(*p)) {
        case ScriptBound::Letter:
            ++p;
            goto scriptDataDoubleEscapeStart;
        case ScriptBound::Script:
            ++p;
            goto scriptDataDoubleEscaped;
        case ScriptBound::OtherName:
            ++p;
            goto scriptDataEscaped;
        case ScriptBound::NoName:
            goto scriptDataEscaped;
    }

scriptDataDoubleEscaped:
    p = FindDashOrLessThanSign(p, end);
    if (p == end) {
        return pause(State::ScriptDataDoubleEscaped);
    }
    if (*p++ == '<') {
        goto scriptDataDoubleEscapedLessThanSign;
    }
scriptDataDoubleEscapedDash:
    if (p == end) {
        return pause(State::ScriptDataDoubleEscapedDash);
    }
    switch (*p++) {
        case '-':
            goto scriptDataDoubleEscapedDashDash;
        case '<':
            goto scriptDataDoubleEscapedLessThanSign;
        default:
            goto scriptDataDoubleEscaped;
    }

scriptDataDoubleEscapedDashDash:
    if (p == end) {
        return pause(State::ScriptDataDoubleEscapedDashDash);
    }
    switch (*p++) {
        case '-':
            goto scriptDataDoubleEscapedDashDash;
        case '<':
            goto scriptDataDoubleEscapedLessThanSign;
        case '>':
            goto scriptData;
        default:
            goto scriptDataDoubleEscaped;
    }

scriptDataDoubleEscapedLessThanSign:
    if (p == end) {
        return pause(State::ScriptDataDoubleEscapedLessThanSign);
    }
    nameMatched_ = 0;
    if (*p != '/') {
        goto scriptDataDoubleEscaped;
    }
    ++p;
scriptDataDoubleEscapeEnd:
    if (p == end) {
        return pause(State::ScriptDataDoubleEscapeEnd);
    }
    switch (MatchScript(*p)) {
        case ScriptBound::Letter:
            ++p;
            goto scriptDataDoubleEscapeEnd;
        case ScriptBound::Script:
            ++p;
            goto scriptDataEscaped;
        case ScriptBound::OtherName:
            ++p;
            goto scriptDataDoubleEscaped;
        case ScriptBound::NoName:
            goto scriptDataDoubleEscaped;
    }
    return;
}

// "<script" (or "</script") followed by a blank, "/" or ">" in escaped script data switches
// between escaped and double-escaped. As the bytes read so far are text in both states, a letter
// that differs from "script" can be read again as text.
HtmlTokenizer::ScriptBound HtmlTokenizer::MatchScript(char c) {
    if (Is(c, kWhitespace) || c == '/' || c == '>') {
        return nameMatched_ == kScript.size() ? ScriptBound::Script : ScriptBound::OtherName;
    }
    if (Is(c, kLetter) && nameMatched_ < kScript.size() && LowerAscii(c) == kScript[nameMatched_]) {
        ++nameMatched_;
        return ScriptBound::Letter;
    }
    return ScriptBound::NoName;
}

void HtmlTokenizer::BeginTag(bool endTag) {
    endTag_ = endTag;
    // The content model needs an end tag's name only in foreign content.
    tagNameKept_ = !endTag || model_.InForeignContent();
    attributeNamesKept_ = false;
    selfClosing_ = false;
    tagName_.Clear();
}

void HtmlTokenizer::EndTagName() {
    if (endTag_) {
        return;
    }
    tag_ = model_.Classify(tagName_);
    const Wanted wanted = sink_.StartTag(tag_.element, tag_.space);
    textWanted_ = wanted.text;
    wanted_ = wanted.names.first(std::min(wanted.names.size(), kWantedLimit));
    wantedPlaced_ = wanted.placed;
    wantedSeen_ = 0;
    if (tag_.notesAttributes) {
        noted_ = false;
        valueNoted_ = false;
        notedValue_.clear();
    }
    attributeNamesKept_ = !wanted_.empty() || tag_.notesAttributes;
    if (tag_.rules != HtmlContentModel::Rules::Html || tag_.space != HtmlSpace::Html ||
        tag_.text != HtmlText::Data || tag_.notesAttributes) {
        return;
    }
    if (wanted_.empty()) {
        quietNames_.Add(tagName_);
    } else if (tag_.element.size() <= HtmlNameMemo::kLongest) {
        if (const std::size_t slot = askingNames_.Add(tagName_); slot != HtmlNameMemo::kNoSlot) {
            AskingElement& asking = askingElements_[slot];
            asking.wanted = {wanted_, wantedPlaced_, wanted.tagsWithoutValuesUntold};
            std::copy(tag_.element.begin(), tag_.element.end(), asking.element.begin());
            asking.elementSize = tag_.element.size();
        }
    }
}

// The text of the element whose start tag has ended.
void HtmlTokenizer::EnterText(HtmlText text) {
    switch (text) {
        case HtmlText::Data:
            state_ = State::Data;
            return;
        case HtmlText::RcData:
            state_ = State::RcData;
            break;
        case HtmlText::RawText:
            state_ = State::RawText;
            break;
        case HtmlText::ScriptData:
            state_ = State::ScriptData;
            break;
        case HtmlText::PlainText:
            state_ = State::PlainText;
            break;
    }
    textElement_ = tagName_;
}

void HtmlTokenizer::Finish() {
    if (handingText_) {
        // The text ends with the page, and what looked like the start of its end tag is text.
        if (!pendingText_.empty()) {
            sink_.Text(pendingText_, pendingPlace_);
            pendingText_.clear();
        }
        handingText_ = false;
        sink_.TextEnd();
    }
}

// The piece ends in the text handed on: its bytes go to the sink, but for those that may be the
// start of its end tag ("</sty"), which wait for the next piece to tell.
void HtmlTokenizer::HandTextSoFar() {
    if (state_ == State::RawText) {
        HandText(textFrom_, end_);
        return;
    }
    if (lessThan_ >= piece_ && lessThan_ < end_ && pendingText_.empty()) {
        HandText(textFrom_, lessThan_);
        pendingPlace_ = lines_.PlaceOf(OffsetOf(lessThan_));
        pendingText_.assign(lessThan_, end_);
    } else {
        pendingText_.append(piece_, end_);  // the "<" came in an earlier piece
    }
}

void HtmlTokenizer::HandText(const char* from, const char* to) {
    if (from < to) {
        sink_.Text({from, static_cast<std::size_t>(to - from)}, lines_.PlaceOf(OffsetOf(from)));
    }
}

// What waited as the start of an end tag was text after all; the bytes of this piece before the
// "<" are handed with the rest of the text.
void HtmlTokenizer::TextGoesOn() {
    if (handingText_ && !pendingText_.empty()) {
        sink_.Text(pendingText_, pendingPlace_);
        pendingText_.clear();
    }
}

// The text handed on has met its end tag, whose "<" is where it ends.
void HtmlTokenizer::EndText() {
    if (pendingText_.empty()) {
        HandText(textFrom_, lessThan_);
    }
    pendingText_.clear();
    handingText_ = false;
    sink_.TextEnd();
}

// Passes over data and the tags in it that change nothing, from p on: end tags, and start tags
// of elements known to open no text of their own and to change nothing else (see EndTagName),
// when they are whole in the piece and their attributes are plain. Their names need no keeping
// and no classifying; the attributes of those the sink asks nothing of need no more than passing
// over, and the others are read for the values it asked for, which it is told of as the states
// would tell it. Answers the "<" of the first other markup, or end_.
const char* HtmlTokenizer::PassQuietData(const char* p) {
    const char* const end = end_;
    if (model_.InForeignContent()) {
        return Find(p, end, '<');
    }
    for (;;) {
        p = Find(p, end, '<');
        // A "/" and a name of up to kNameSpan - 1 bytes, whose end one search finds.
        constexpr auto kRoom = 2 + html_byte_search::kNameSpan;
        if (end - p < kRoom) {
            return p;  // too near the end, or at it
        }
        const bool endTag = p[1] == '/';
        const char* const name = p + 1 + (endTag ? 1 : 0);
        if (!Is(*name, kLetter)) {
            return p;
        }
        const char* const nameEnd = html_byte_search::FindNameBound(name);
        if (nameEnd == name + html_byte_search::kNameSpan || !Is(*nameEnd, kEndsTagName) ||
            *nameEnd == '\0') {
            return p;
        }
        if (!endTag) {
            const auto size = static_cast<std::size_t>(nameEnd - name);
            if (size > HtmlNameMemo::kLongest) {
                return p;
            }
            if (!quietNames_.Has(name, size)) {
                const std::size_t slot = askingNames_.SlotHolding(name, size);
                if (slot == HtmlNameMemo::kNoSlot) {
                    return p;
                }
                const AskingElement& asking = askingElements_[slot];
                wanted_ = asking.wanted.names;
                wantedPlaced_ = asking.wanted.placed;
                wantedSeen_ = 0;
                const char* tagEnd = nameEnd;
                if (*nameEnd != '>') {
                    tagEnd = ReadPlainAttributes(nameEnd, end, &asking);
                } else if (!asking.wanted.tagsWithoutValuesUntold) {
                    sink_.StartTag(asking.Element(), HtmlSpace::Html);
                    sink_.TagEnd();
                }
                if (tagEnd == nullptr) {
                    return p;
                }
                p = tagEnd + 1;
                continue;
            }
        }
        bool selfClosing = false;
        const char* const tagEnd =
            *nameEnd == '>' ? nameEnd
                            : PassPlainAttributes(nameEnd, end, selfClosing, [](auto&&...) {});
        if (tagEnd == nullptr) {
            return p;
        }
        p = tagEnd + 1;
    }
}

// Reads the attributes of a tag from p (the byte after the tag's name: a blank or "/") when they
// have the plain form of nearly every tag of a real page, up to its ">" (see
// PassPlainAttributes). Answers the ">", having handed the values asked for as the states would
// hand them; or nullptr, having told nothing, when the attributes take another form or the piece
// ends first: the states read them then. Given the asking element of a tag on the plain-markup
// path, it also tells the sink of the tag's start and end, as the states would, unless the sink
// wants no word of a tag without values and this one has none.
const char* HtmlTokenizer::ReadPlainAttributes(const char* p, const char* end,
                                               const AskingElement* asking) {
    // Trivial, so that the array costs nothing until used.
    struct Asked {
        std::size_t index;
        const char* first;
        const char* last;
        const char* placed;  // the byte whose place is the value's
    };
    std::array<Asked, kWantedLimit> asked;
    std::size_t askedCount = 0;
    std::uint32_t seen = wantedSeen_;
    const auto names = [&](const char* name, const char* mark, const char* first,
                           const char* last) {
        // The mark ("=" or ">") ends the loops at the latest.
        for (;;) {
            while (Is(*name, kBetweenAttributes)) {
                ++name;
            }
            if (name == mark) {
                return;
            }
            const char* nameEnd = name;
            while (!Is(*nameEnd, kEndsPlainName)) {
                ++nameEnd;
            }
            const std::size_t index = UnseenWantedIndex({name, nameEnd}, seen);
            const bool valued = nameEnd == mark && *mark == '=';
            if (index < wanted_.size()) {
                // A value is placed at first, an attribute without one after its name.
                asked[askedCount++] = valued ? Asked{index, first, last, first}
                                             : Asked{index, nameEnd, nameEnd, nameEnd};
            }
            name = nameEnd;
        }
    };
    const char* const tagEnd = PassPlainAttributes(p, end, selfClosing_, names);
    if (tagEnd == nullptr) {
        return nullptr;
    }
    wantedSeen_ = seen;
    if (asking != nullptr) {
        if (askedCount == 0 && asking->wanted.tagsWithoutValuesUntold) {
            return tagEnd;
        }
        sink_.StartTag(asking->Element(), HtmlSpace::Html);
    }
    for (std::size_t at = 0; at < askedCount; ++at) {
        const Asked& value = asked[at];
        sink_.Value(value.index, {value.first, value.last},
                    WantedPlaceOf(value.index, value.placed));
    }
    if (asking != nullptr) {
        sink_.TagEnd();
    }
    return tagEnd;
}

TextPlace HtmlTokenizer::WantedPlaceOf(std::size_t index, const char* placed) {
    return index < wantedPlaced_ ? lines_.PlaceOf(OffsetOf(placed)) : TextPlace{};
}

// The index in wanted_ of the attribute named name as written, unless seen tells that the tag has
// had one of that name before; wanted_.size() otherwise. The names asked for are of ASCII
// letters, so a name with a NUL (which the states write as U+FFFD) equals none of them, and, as
// in HtmlName, neither does one longer than its limit.
std::size_t HtmlTokenizer::UnseenWantedIndex(std::string_view name, std::uint32_t& seen) const {
    if (name.size() > HtmlName::kLimit) {
        return wanted_.size();
    }
    for (std::size_t index = 0; index < wanted_.size(); ++index) {
        const std::string_view wanted = wanted_[index];
        if (EqualsIgnoringCase(name, wanted)) {
            const std::uint32_t bit = std::uint32_t{1} << index;
            if ((seen & bit) != 0) {
                break;
            }
            seen |= bit;
            return index;
        }
    }
    return wanted_.size();
}

void HtmlTokenizer::BeginAttribute() {
    FinishAttribute();
    attributeName_.Clear();
}

// The standard drops an attribute whose name the tag has had before; only names asked for need
// that test.
void HtmlTokenizer::EndAttributeName(const char* terminator) {
    if (!attributeNamesKept_) {
        return;
    }
    for (std::size_t index = 0; index < wanted_.size(); ++index) {
        if (attributeName_.Is(wanted_[index])) {
            const std::uint32_t bit = std::uint32_t{1} << index;
            if ((wantedSeen_ & bit) == 0) {
                wantedSeen_ |= bit;
                target_ = Target::Sink;
                wantedIndex_ = index;
                value_.clear();
                valuePlace_ = WantedPlaceOf(index, terminator);
            }
            return;
        }
    }
    if (!tag_.notesAttributes) {
        return;
    }
    switch (model_.NoteOf(tagName_, attributeName_)) {
        case HtmlContentModel::Note::None:
            break;
        case HtmlContentModel::Note::Presence:
            noted_ = true;
            break;
        case HtmlContentModel::Note::Value:
            if (!valueNoted_) {
                valueNoted_ = true;
                target_ = Target::ContentModel;
            }
            break;
    }
}

void HtmlTokenizer::StartValue(const char* first) {
    if (target_ == Target::Sink) {
        valuePlace_ = WantedPlaceOf(wantedIndex_, first);
    }
}

void HtmlTokenizer::KeepValue(const char* from, const char* to) {
    if (target_ == Target::None) {
        return;
    }
    if (target_ == Target::Sink) {
        value_.append(from, to);
    } else if (target_ == Target::ContentModel) {
        const std::size_t room = HtmlContentModel::kEncodingLimit + 1 - notedValue_.size();
        notedValue_.append(from, std::min(static_cast<std::size_t>(to - from), room));
    }
}

void HtmlTokenizer::FinishAttribute() {
    if (target_ == Target::Sink) {
        sink_.Value(wantedIndex_, value_, valuePlace_);
    }
    target_ = Target::None;
}

}  // namespace zarvelingtop
