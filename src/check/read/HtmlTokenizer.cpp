/*
 * Splits HTML that arrives in pieces into tags, and reports to a sink the start tags and those
 * attribute values it asks for. Scan drives a state machine: each step reads from a pointer, sets
 * the next state and returns where to go on. All that a tag or a text needs to survive the end of
 * a piece lies in members, not in the piece. For a start tag the sink gets StartTag, then the
 * values, then TagEnd; the content model is told of opened and closed elements and decides how the
 * text after a start tag is read.
 */
#include "read/HtmlTokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "util/AsciiCase.h"

namespace zarvelingtop {

namespace {

// The classes are bits, so that one byte can be in several and a single table lookup answers for
// each.
enum ByteClass : std::uint8_t {
    kWhitespace = 1 << 0,  // TAB, LF, FF, CR, SPACE (the input stream makes CR a LF)
    kLetter = 1 << 1,      // ASCII letters
    kEndsTagName = 1 << 2,
    kEndsAttributeName = 1 << 3,
    kEndsUnquotedValue = 1 << 4,
};

constexpr std::array<std::uint8_t, 256> kByteClasses = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : std::string_view("\t\n\f\r ")) {
        classes[static_cast<unsigned char>(c)] |=
            kWhitespace | kEndsTagName | kEndsAttributeName | kEndsUnquotedValue;
    }
    // Both cases are marked in one pass: for 'c', the second index is 'c' - 'a' + 'A', which is
    // 'C'.
    for (int c = 'a'; c <= 'z'; ++c) {
        classes[c] |= kLetter;
        classes[c - 'a' + 'A'] |= kLetter;
    }
    // NUL ends no name, but is written as U+FFFD in it.
    for (const unsigned char c : {'/', '>', '\0'}) {
        classes[c] |= kEndsTagName | kEndsAttributeName;
    }
    classes['='] |= kEndsAttributeName;
    // Unlike in names, "/" and "=" do not end an unquoted value: in <a href=/x/y?z=1> the value is
    // /x/y?z=1.
    classes['>'] |= kEndsUnquotedValue;
    return classes;
}();

bool Is(char c, ByteClass byteClass) {
    // Without the cast, a byte from 0x80 up would be a negative index where char is signed.
    return (kByteClasses[static_cast<unsigned char>(c)] & byteClass) != 0;
}

constexpr std::string_view kCommentStart = "--";
constexpr std::string_view kDoctype = "DOCTYPE";
constexpr std::string_view kCdataStart = "[CDATA[";
constexpr std::string_view kScript = "script";

}  // namespace

HtmlTokenizer::HtmlTokenizer(Sink& sink) : sink_(sink) {}

// Goes on in the state the last piece ended in, so a tag, a name or a value may be split between
// two calls at any byte.
bool HtmlTokenizer::Scan(std::string_view bytes) {
    if (state_ == State::PlainText) {
        return false;
    }
    // The steps ask lines_ for places, so it has to know the piece before the first of them runs.
    lines_.StartPiece(bytes);
    piece_ = bytes.data();
    end_ = piece_ + bytes.size();
    // A step may return p unmoved, but then it has changed the state; a step that did neither
    // would keep this loop running for ever.
    for (const char* p = piece_; p < end_ && state_ != State::PlainText;) {
        p = Step(p);
    }
    lines_.EndPiece();
    return state_ != State::PlainText;
}

// Each state reads as far as it stays the state, and answers where the next one starts; p is
// before end_.
const char* HtmlTokenizer::Step(const char* p) {
    switch (state_) {
        case State::Data:
            return Data(p);
        case State::TagOpen:
            return TagOpen(p);
        case State::EndTagOpen:
            return EndTagOpen(p);
        case State::TagName:
            return TagName(p);
        case State::BeforeAttributeName:
            return BeforeAttributeName(p);
        case State::AttributeName:
            return AttributeName(p);
        case State::AfterAttributeName:
            return AfterAttributeName(p);
        case State::BeforeAttributeValue:
            return BeforeAttributeValue(p);
        case State::AttributeValueDoubleQuoted:
            return QuotedValue(p, '"');
        case State::AttributeValueSingleQuoted:
            return QuotedValue(p, '\'');
        case State::AttributeValueUnquoted:
            return UnquotedValue(p);
        case State::AfterAttributeValueQuoted:
            return AfterAttributeValueQuoted(p);
        case State::SelfClosingStartTag:
            return SelfClosingStartTag(p);
        case State::MarkupDeclarationOpen:
            return MarkupDeclarationOpen(p);
        case State::BogusComment:
        case State::Doctype:
            // A doctype ends at the first ">", quoted identifiers or not.
            return SkipTo(p, '>', State::Data);
        case State::CommentStart:
            return *p == '-'   ? Consume(p, State::CommentStartDash)
                   : *p == '>' ? Consume(p, State::Data)  // <!-->
                               : Reconsume(p, State::Comment);
        case State::CommentStartDash:
            return *p == '-'   ? Consume(p, State::CommentEnd)
                   : *p == '>' ? Consume(p, State::Data)  // <!--->
                               : Reconsume(p, State::Comment);
        case State::Comment:
            return Comment(p);
        case State::CommentEndDash:
            return *p == '-' ? Consume(p, State::CommentEnd) : Reconsume(p, State::Comment);
        // A further "-" stays in this state, so that the comment in <!--a---> ends at its last two
        // dashes and the ">".
        case State::CommentEnd:
            return *p == '>'   ? Consume(p, State::Data)
                   : *p == '!' ? Consume(p, State::CommentEndBang)
                   : *p == '-' ? Consume(p, State::CommentEnd)
                               : Reconsume(p, State::Comment);
        case State::CommentEndBang:
            return *p == '-'   ? Consume(p, State::CommentEndDash)
                   : *p == '>' ? Consume(p, State::Data)  // --!>
                               : Reconsume(p, State::Comment);
        case State::CdataSection:
            return SkipTo(p, ']', State::CdataSectionBracket);
        case State::CdataSectionBracket:
            return *p == ']' ? Consume(p, State::CdataSectionEnd)
                             : Reconsume(p, State::CdataSection);
        // A further "]" stays here as well: in "]]]>" the first bracket is text and the other two
        // end the section.
        case State::CdataSectionEnd:
            return *p == ']'   ? Consume(p, State::CdataSectionEnd)
                   : *p == '>' ? Consume(p, State::Data)
                               : Reconsume(p, State::CdataSection);
        case State::RcData:
        case State::RawText:
            // The states for an end tag are shared by every kind of text, so the one to fall back
            // to is noted before they are entered.
            textState_ = state_;
            return SkipTo(p, '<', State::TextLessThanSign);
        case State::TextLessThanSign:
            return *p == '/' ? Consume(p, State::TextEndTagOpen) : Reconsume(p, textState_);
        case State::TextEndTagOpen:
            // Counting starts here, at the first letter after "</"; TextEndTagName goes on with it
            // over any number of pieces.
            nameMatched_ = 0;
            // The letter is only looked at, not taken, as it is the first one TextEndTagName has
            // to compare.
            return Reconsume(p, Is(*p, kLetter) ? State::TextEndTagName : textState_);
        case State::TextEndTagName:
            return TextEndTagName(p);
        case State::ScriptData:
            textState_ = State::ScriptData;
            return SkipTo(p, '<', State::ScriptDataLessThanSign);
        case State::ScriptDataLessThanSign:
            return *p == '/'   ? Consume(p, State::TextEndTagOpen)
                   : *p == '!' ? Consume(p, State::ScriptDataEscapeStart)
                               : Reconsume(p, State::ScriptData);
        case State::ScriptDataEscapeStart:
            return *p == '-' ? Consume(p, State::ScriptDataEscapeStartDash)
                             : Reconsume(p, State::ScriptData);
        // The second dash leads to the state after "--", not to plain escaped text, so a script's
        // "<!-->" is back in ordinary script data at its ">".
        case State::ScriptDataEscapeStartDash:
            return *p == '-' ? Consume(p, State::ScriptDataEscapedDashDash)
                             : Reconsume(p, State::ScriptData);
        case State::ScriptDataEscaped:
            textState_ = State::ScriptDataEscaped;
            return ScriptDataEscaped(p, State::ScriptDataEscapedDash,
                                     State::ScriptDataEscapedLessThanSign);
        case State::ScriptDataEscapedDash:
            return *p == '-'   ? Consume(p, State::ScriptDataEscapedDashDash)
                   : *p == '<' ? Consume(p, State::ScriptDataEscapedLessThanSign)
                               : Consume(p, State::ScriptDataEscaped);
        case State::ScriptDataEscapedDashDash:
            return *p == '-'   ? Consume(p, State::ScriptDataEscapedDashDash)
                   : *p == '<' ? Consume(p, State::ScriptDataEscapedLessThanSign)
                   : *p == '>' ? Consume(p, State::ScriptData)
                               : Consume(p, State::ScriptDataEscaped);
        case State::ScriptDataEscapedLessThanSign:
            // An end tag that does not match falls back to escaped text. One that does match ends
            // the script even here, inside "<!--".
            textState_ = State::ScriptDataEscaped;
            nameMatched_ = 0;
            return *p == '/'         ? Consume(p, State::TextEndTagOpen)
                   : Is(*p, kLetter) ? Reconsume(p, State::ScriptDataDoubleEscapeStart)
                                     : Reconsume(p, State::ScriptDataEscaped);
        case State::ScriptDataDoubleEscapeStart:
            return ScriptDataDoubleEscapeBound(p, State::ScriptDataDoubleEscaped,
                                               State::ScriptDataEscaped);
        // Here "</script>" does not end the element, it only leads back to escaped text. In <!--
        // <script> </script> </script> it is the second end tag that closes the script.
        case State::ScriptDataDoubleEscaped:
            return ScriptDataEscaped(p, State::ScriptDataDoubleEscapedDash,
                                     State::ScriptDataDoubleEscapedLessThanSign);
        case State::ScriptDataDoubleEscapedDash:
            return *p == '-'   ? Consume(p, State::ScriptDataDoubleEscapedDashDash)
                   : *p == '<' ? Consume(p, State::ScriptDataDoubleEscapedLessThanSign)
                               : Consume(p, State::ScriptDataDoubleEscaped);
        case State::ScriptDataDoubleEscapedDashDash:
            return *p == '-'   ? Consume(p, State::ScriptDataDoubleEscapedDashDash)
                   : *p == '<' ? Consume(p, State::ScriptDataDoubleEscapedLessThanSign)
                   : *p == '>' ? Consume(p, State::ScriptData)
                               : Consume(p, State::ScriptDataDoubleEscaped);
        case State::ScriptDataDoubleEscapedLessThanSign:
            nameMatched_ = 0;
            return *p == '/' ? Consume(p, State::ScriptDataDoubleEscapeEnd)
                             : Reconsume(p, State::ScriptDataDoubleEscaped);
        case State::ScriptDataDoubleEscapeEnd:
            return ScriptDataDoubleEscapeBound(p, State::ScriptDataEscaped,
                                               State::ScriptDataDoubleEscaped);
        case State::PlainText:
            return end_;
    }
    return end_;
}

// Changes the state without taking the byte, for a byte that the next state has to judge itself.
const char* HtmlTokenizer::Reconsume(const char* p, State next) {
    state_ = next;
    return p;
}

const char* HtmlTokenizer::Consume(const char* p, State next) {
    state_ = next;
    return p + 1;
}

const char* HtmlTokenizer::SkipTo(const char* p, char c, State next) {
    const void* found = std::memchr(p, c, static_cast<std::size_t>(end_ - p));
    // The state stays as it is, so the search goes on with the next piece.
    if (found == nullptr) {
        return end_;
    }
    return Consume(static_cast<const char*>(found), next);
}

const char* HtmlTokenizer::Data(const char* p) {
    return SkipTo(p, '<', State::TagOpen);
}

const char* HtmlTokenizer::TagOpen(const char* p) {
    if (*p == '!') {
        declarationMatched_ = 0;
        return Consume(p, State::MarkupDeclarationOpen);
    }
    if (*p == '/') {
        return Consume(p, State::EndTagOpen);
    }
    if (Is(*p, kLetter)) {
        // The members of the last tag are reset before the letter is read again as the first of
        // the new name.
        BeginTag(false);
        return Reconsume(p, State::TagName);
    }
    // "<?" starts a bogus comment; any other "<" is text.
    return Reconsume(p, *p == '?' ? State::BogusComment : State::Data);
}

const char* HtmlTokenizer::EndTagOpen(const char* p) {
    if (Is(*p, kLetter)) {
        BeginTag(true);
        return Reconsume(p, State::TagName);
    }
    // "</>" is nothing, "</ " and the like start a bogus comment.
    return *p == '>' ? Consume(p, State::Data) : Reconsume(p, State::BogusComment);
}

const char* HtmlTokenizer::TagName(const char* p) {
    // When the piece runs out, the name so far stays in tagName_ and the state is unchanged; the
    // next piece appends to it.
    for (; p < end_; ++p) {
        const char c = *p;
        if (!Is(c, kEndsTagName)) {
            tagName_.Append(c);
        } else if (c == '\0') {
            tagName_.AppendReplacementCharacter();
        } else {
            // Has to come before EmitTag, which hands the content model the tag_ that is set here.
            EndTagName();
            if (c == '>') {
                // EmitTag sets the state itself, as the text after a tag depends on the element.
                // Consume with a fixed state would overwrite that choice.
                EmitTag();
                return p + 1;
            }
            return Consume(p, c == '/' ? State::SelfClosingStartTag : State::BeforeAttributeName);
        }
    }
    return p;
}

const char* HtmlTokenizer::BeforeAttributeName(const char* p) {
    while (Is(*p, kWhitespace)) {
        // The end is tested before the next byte is read: a piece may end within the blanks, and
        // the state is then kept.
        if (++p == end_) {
            return p;
        }
    }
    if (*p == '/') {
        return Consume(p, State::SelfClosingStartTag);
    }
    if (*p == '>') {
        EmitTag();
        return p + 1;
    }
    BeginAttribute();
    if (*p == '=') {
        // Taken here because AttributeName would see it as the end of an empty name. In <a =b> the
        // attribute is thus named "=b".
        attributeName_.Append('=');  // an attribute named "="
        return Consume(p, State::AttributeName);
    }
    return Reconsume(p, State::AttributeName);
}

const char* HtmlTokenizer::AttributeName(const char* p) {
    for (; p < end_; ++p) {
        const char c = *p;
        if (!Is(c, kEndsAttributeName)) {
            attributeName_.Append(c);
        } else if (c == '\0') {
            attributeName_.AppendReplacementCharacter();
        } else {
            // The terminator's position goes along, as the place to report should no value follow.
            EndAttributeName(p);
            switch (c) {
                case '=':
                    return Consume(p, State::BeforeAttributeValue);
                case '/':
                    return Consume(p, State::SelfClosingStartTag);
                case '>':
                    EmitTag();
                    return p + 1;
                default:
                    return Consume(p, State::AfterAttributeName);
            }
        }
    }
    return p;
}

// The attribute is still open here: in id = "x" the blanks do not end it, and the "=" goes on to
// its value. Only another name, "/" or ">" shows that it has none.
const char* HtmlTokenizer::AfterAttributeName(const char* p) {
    while (Is(*p, kWhitespace)) {
        if (++p == end_) {
            return p;
        }
    }
    switch (*p) {
        case '/':
            return Consume(p, State::SelfClosingStartTag);
        case '=':
            return Consume(p, State::BeforeAttributeValue);
        case '>':
            EmitTag();
            return p + 1;
        default:
            BeginAttribute();
            return Reconsume(p, State::AttributeName);
    }
}

const char* HtmlTokenizer::BeforeAttributeValue(const char* p) {
    while (Is(*p, kWhitespace)) {
        if (++p == end_) {
            return p;
        }
    }
    switch (*p) {
        case '"':
            // The value starts after the quote. That position may be end_ itself, when the quote
            // is the last byte of the piece.
            StartValue(p + 1);
            return Consume(p, State::AttributeValueDoubleQuoted);
        case '\'':
            StartValue(p + 1);
            return Consume(p, State::AttributeValueSingleQuoted);
        case '>':
            EmitTag();  // the attribute has no value
            return p + 1;
        default:
            StartValue(p);
            return Reconsume(p, State::AttributeValueUnquoted);
    }
}

const char* HtmlTokenizer::QuotedValue(const char* p, char quote) {
    const auto* close =
        static_cast<const char*>(std::memchr(p, quote, static_cast<std::size_t>(end_ - p)));
    if (close == nullptr) {
        // No closing quote yet: the part in this piece is kept and the state stays, so the next
        // piece adds to the same value.
        KeepValue(p, end_);
        return end_;
    }
    KeepValue(p, close);
    // Handed out at the closing quote, so an empty value, as in id="", is reported too.
    FinishAttribute();
    return Consume(close, State::AfterAttributeValueQuoted);
}

const char* HtmlTokenizer::UnquotedValue(const char* p) {
    const char* end = p;
    while (end < end_ && !Is(*end, kEndsUnquotedValue)) {
        ++end;
    }
    // Kept before the end is tested, as the bytes of this piece are gone once Scan returns.
    KeepValue(p, end);
    if (end == end_) {
        return end;
    }
    FinishAttribute();
    if (*end == '>') {
        // EmitTag finishes the attribute as well, but the call above has cleared target_, so the
        // value is not handed out twice.
        EmitTag();
        return end + 1;
    }
    return Consume(end, State::BeforeAttributeName);
}

const char* HtmlTokenizer::AfterAttributeValueQuoted(const char* p) {
    if (Is(*p, kWhitespace)) {
        return Consume(p, State::BeforeAttributeName);
    }
    if (*p == '/') {
        return Consume(p, State::SelfClosingStartTag);
    }
    if (*p == '>') {
        EmitTag();
        return p + 1;
    }
    return Reconsume(p, State::BeforeAttributeName);  // a missing blank
}

const char* HtmlTokenizer::SelfClosingStartTag(const char* p) {
    if (*p == '>') {
        // Only a "/" directly before the ">" counts. In <a / id=x> the slash is passed over and
        // the attribute is read as usual.
        selfClosing_ = true;
        EmitTag();
        return p + 1;
    }
    return Reconsume(p, State::BeforeAttributeName);
}

// "<!" opens a comment with "--", a doctype with "DOCTYPE" (any case) and, in foreign content
// only, a CDATA section with "[CDATA["; anything else, "<![CDATA[" in HTML content too, starts a
// bogus comment. None of these holds a ">", so a bogus comment may start at the byte that differs.
const char* HtmlTokenizer::MarkupDeclarationOpen(const char* p) {
    const char c = *p;
    // The first byte after "<!" chooses the one word to compare with; the bytes after it are
    // matched against that word alone.
    if (declarationMatched_ == 0) {
        if (c == '-') {
            declaration_ = kCommentStart;
        } else if (UpperAscii(c) == 'D') {
            declaration_ = kDoctype;
        } else if (c == '[' && model_.InForeignContent()) {
            declaration_ = kCdataStart;
        } else {
            return Reconsume(p, State::BogusComment);
        }
    }
    const char expected = declaration_[declarationMatched_];
    // Only the doctype ignores case: "<!doctype" matches, "<![cdata[" does not. In "<!DOC>" the
    // ">" differs from the expected "T" and, read again, ends the bogus comment at once.
    if ((declaration_ == kDoctype ? UpperAscii(c) : c) != expected) {
        return Reconsume(p, State::BogusComment);
    }
    if (++declarationMatched_ < declaration_.size()) {
        // The state stays and declarationMatched_ holds the progress, so the word may be split
        // between pieces.
        return p + 1;
    }
    return Consume(p, declaration_ == kCommentStart ? State::CommentStart
                      : declaration_ == kDoctype    ? State::Doctype
                                                    : State::CdataSection);
}

// Only "-" changes the state inside a comment. The standard's states for "<!--" inside one only
// report errors: they end where "--" does.
const char* HtmlTokenizer::Comment(const char* p) {
    return SkipTo(p, '-', State::CommentEndDash);
}

// The end tag of the element whose text is read ends that text when its name is the element's
// (in any case) and a blank, "/" or ">" follows; the tag is then read as any end tag. A letter
// that differs, or any other byte, is text: read again as such.
const char* HtmlTokenizer::TextEndTagName(const char* p) {
    const std::string_view name = textElement_.View();
    for (; p < end_; ++p) {
        const char c = *p;
        if (Is(c, kLetter)) {
            // The size is tested first, as it guards the index. In a title, "</titles>" fails at
            // its "s", when all 5 letters have been matched already.
            if (nameMatched_ == name.size() || LowerAscii(c) != name[nameMatched_]) {
                return Reconsume(p, textState_);
            }
            ++nameMatched_;
            continue;
        }
        if (nameMatched_ != name.size() || !(Is(c, kWhitespace) || c == '/' || c == '>')) {
            return Reconsume(p, textState_);
        }
        BeginTag(true);
        // The letters were only counted, not collected, so the name is copied from the element;
        // BeginTag has to run first, as it clears tagName_. EndTagName is not needed, since it
        // does nothing for an end tag.
        tagName_ = textElement_;
        if (c == '>') {
            EmitTag();
            return p + 1;
        }
        return Consume(p, c == '/' ? State::SelfClosingStartTag : State::BeforeAttributeName);
    }
    return p;
}

// Escaped (and double-escaped) script data changes state only at "-" and "<".
const char* HtmlTokenizer::ScriptDataEscaped(const char* p, State dash, State lessThanSign) {
    const char* const found = std::find_if(p, end_, [](char c) { return c == '-' || c == '<'; });
    if (found == end_) {
        return end_;
    }
    return Consume(found, *found == '-' ? dash : lessThanSign);
}

// "<script" (or "</script") followed by a blank, "/" or ">" in escaped script data: matched goes
// on when the letters so far make "script", otherwise returns. As the bytes read so far are
// text in both states, a letter that differs is read again as text.
const char* HtmlTokenizer::ScriptDataDoubleEscapeBound(const char* p, State matched,
                                                       State otherwise) {
    // Takes one byte a call and stays in its state while the letters match, with the count in
    // nameMatched_.
    const char c = *p;
    if (Is(c, kWhitespace) || c == '/' || c == '>') {
        // Both too few and too many letters fail: "<scr " arrives here with a count of 3, while
        // "<scripts" is turned away below at its last letter, as the count is 6 by then.
        return Consume(p, nameMatched_ == kScript.size() ? matched : otherwise);
    }
    if (Is(c, kLetter) && nameMatched_ < kScript.size() && LowerAscii(c) == kScript[nameMatched_]) {
        ++nameMatched_;
        return p + 1;
    }
    return Reconsume(p, otherwise);
}

// Clears what the last tag left behind. The cleared wanted_ and target_ also keep an end tag's
// attributes from reaching the sink.
void HtmlTokenizer::BeginTag(bool endTag) {
    endTag_ = endTag;
    selfClosing_ = false;
    tagName_.Clear();
    wanted_ = {};
    wantedSeen_ = 0;
    noted_ = false;
    valueNoted_ = false;
    notedValue_.clear();
    target_ = Target::None;
}

void HtmlTokenizer::EndTagName() {
    if (endTag_) {
        return;
    }
    // The sink is asked with the element and the namespace that the content model worked out, so
    // classifying comes first.
    tag_ = model_.Classify(tagName_);
    wanted_ = sink_.StartTag(tag_.element, tag_.space);
    // EndAttributeName keeps one bit of a 32-bit mask for each index, so names beyond the limit
    // are not looked for.
    if (wanted_.size() > kWantedLimit) {
        wanted_ = wanted_.first(kWantedLimit);
    }
}

void HtmlTokenizer::EmitTag() {
    // An attribute without a value, as in <a id>, is still open here and has to reach the sink
    // before TagEnd.
    FinishAttribute();
    if (endTag_) {
        model_.Close(tagName_);
        state_ = State::Data;
        return;
    }
    // The sink gets TagEnd before the content model opens the element and chooses how to read on.
    sink_.TagEnd();
    switch (model_.Open(tagName_, tag_, selfClosing_, noted_, notedValue_)) {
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
    // Kept for TextEndTagName, which compares later end tags with it. Plain data returns above, as
    // no particular end tag ends it.
    textElement_ = tagName_;
}

void HtmlTokenizer::BeginAttribute() {
    // Hands out a preceding attribute that had no value: in <a id name=x> the id is finished when
    // the "n" is reached.
    FinishAttribute();
    attributeName_.Clear();
}

// The standard drops an attribute whose name the tag has had before; only names asked for need
// that test.
void HtmlTokenizer::EndAttributeName(const char* terminator) {
    if (endTag_) {
        return;
    }
    for (std::size_t index = 0; index < wanted_.size(); ++index) {
        if (attributeName_.Is(wanted_[index])) {
            const std::uint32_t bit = std::uint32_t{1} << index;
            // In <a id=x id=y> the second id finds its bit set and leaves target_ at None, so y is
            // read but kept nowhere.
            if ((wantedSeen_ & bit) == 0) {
                wantedSeen_ |= bit;
                target_ = Target::Sink;
                wantedIndex_ = index;
                value_.clear();
                // A place for an attribute without a value; StartValue replaces it when a value
                // follows.
                valuePlace_ = lines_.PlaceOf(OffsetOf(terminator));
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
            // The name alone is enough here. target_ stays None, so a value that follows is not
            // kept.
            noted_ = true;
            break;
        case HtmlContentModel::Note::Value:
            // Only the first such attribute of a tag is kept, as a later one would be appended to
            // the same notedValue_.
            if (!valueNoted_) {
                valueNoted_ = true;
                target_ = Target::ContentModel;
            }
            break;
    }
}

void HtmlTokenizer::StartValue(const char* first) {
    if (target_ == Target::Sink) {
        valuePlace_ = lines_.PlaceOf(OffsetOf(first));
    }
}

// Called once for each piece that holds a part of the value, so it appends and does not assign.
void HtmlTokenizer::KeepValue(const char* from, const char* to) {
    if (target_ == Target::Sink) {
        value_.append(from, to);
    } else if (target_ == Target::ContentModel) {
        // One byte more than the limit is kept, so a value that is too long stays distinguishable
        // from one that just fits. The size stops at kEncodingLimit + 1, where room is 0, so the
        // subtraction cannot wrap.
        const std::size_t room = HtmlContentModel::kEncodingLimit + 1 - notedValue_.size();
        notedValue_.append(from, std::min(static_cast<std::size_t>(to - from), room));
    }
}

void HtmlTokenizer::FinishAttribute() {
    if (target_ == Target::Sink) {
        sink_.Value(wantedIndex_, value_, valuePlace_);
    }
    // Makes a second call do nothing, which lets the end of a value, the next attribute and the
    // end of the tag each call this without asking whether it was done.
    target_ = Target::None;
}

}  // namespace zarvelingtop
