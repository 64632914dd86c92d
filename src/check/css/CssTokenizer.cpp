/*
 * Splits CSS text that arrives in pieces into tokens and gives each to the sink with its place and
 * byte offset. Scan collects bytes in held_, and Run takes tokens off their front: comments are
 * passed over, whole tokens go out through Emit, and one that needs bytes not yet held waits for
 * them. A Reader, made anew for each step, does the reading and notes when its lookahead ran past
 * the bytes held. Finish reads what is left knowing that the text ends there, and Restart clears
 * the state for another text.
 */
#include "css/CssTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "util/AsciiCase.h"
#include "util/AsciiCharacters.h"
#include "util/Utf8.h"

namespace zarvelingtop {

namespace {

// What Reader answers past the text's end; and, where the text has not ended, past the bytes
// held, which cuts the token off.
constexpr int kEnd = -1;
constexpr std::uint32_t kReplacement = 0xFFFD;
// The first digit counts, so the largest value is 0xFFFFFF and the sum in Escape cannot overflow
// 32 bits.
constexpr std::size_t kLongestHexEscape = 6;

// After the input stream's rules: a newline is LF alone.
bool IsWhitespace(int c) {
    // CR and form feed need no test, since CodeAt has already turned both into LF.
    return c == '\n' || c == '\t' || c == ' ';
}
// NUL is U+FFFD, which is no ASCII, as is every byte from 0x80.
bool IsIdentStart(int c) {
    // Bytes are tested one at a time, so each byte of a multi-byte UTF-8 character counts as a
    // name character by itself.
    return IsAsciiLetter(c) || c == '_' || c == 0 || c >= 0x80;
}
bool IsIdentChar(int c) {
    return IsIdentStart(c) || IsAsciiDigit(c) || c == '-';
}
// NUL is left out because it is read as U+FFFD; tab and LF are left out because they are
// whitespace.
bool IsNonPrintable(int c) {
    return (c >= 0x01 && c <= 0x08) || c == 0x0B || (c >= 0x0E && c <= 0x1F) || c == 0x7F;
}
// kEnd as the second code point makes a valid escape: for a backslash that ends the text, Escape
// gives U+FFFD.
bool IsValidEscape(int first, int second) {
    return first == '\\' && second != '\n';
}
// Two hyphens are enough, so "--x" and even a bare "--" start a name, while "-1" does not.
bool StartsIdentSequence(int first, int second, int third) {
    if (first == '-') {
        return IsIdentStart(second) || second == '-' || IsValidEscape(second, third);
    }
    if (IsIdentStart(first)) {
        return true;
    }
    return IsValidEscape(first, second);
}
// Looks as far as the first digit: "-.5" starts a number, "-." and "+a" do not.
bool StartsNumber(int first, int second, int third) {
    if (first == '+' || first == '-') {
        return IsAsciiDigit(second) || (second == '.' && IsAsciiDigit(third));
    }
    if (first == '.') {
        return IsAsciiDigit(second);
    }
    return IsAsciiDigit(first);
}

// The place of the byte right after bytes, which start at start; crBefore: the byte before them
// was a CR, whose LF may be their first byte.
TextPlace PlaceAfter(TextPlace place, std::string_view bytes, bool& crBefore) {
    for (const char c : bytes) {
        if (c == '\n' && crBefore) {
            crBefore = false;
            continue;
        }
        crBefore = c == '\r';
        if (c == '\n' || c == '\r') {
            ++place.line;
            place.column = 1;
        } else {
            // Columns count bytes, not characters: a character of two UTF-8 bytes moves the column
            // by two.
            ++place.column;
        }
    }
    return place;
}

}  // namespace

// Reads the tokens of the bytes held as the standard's algorithms consume code points, with the
// lookahead they need. Past the bytes held it answers kEnd, and where the text goes on it marks
// the token cut off: it is then read again with more bytes.
class CssTokenizer::Reader {
  public:
    Reader(std::string_view text, bool atEnd, std::string& name, bool& nameCut, std::string& value)
        : text_(text), atEnd_(atEnd), name_(name), nameCut_(nameCut), value_(value) {}

    // An index into text_, which begins at the first byte not yet tokenized; Run adds its own
    // offset to get a position in held_.
    std::size_t at = 0;

    // Once set, this stays set for the life of the Reader, even if the token looked whole, because
    // a byte not yet seen might have changed it.
    bool cut() const { return cut_; }

    // The code point ahead past ahead others, after the input stream's rules.
    int Peek(std::size_t ahead = 0) {
        // Steps by code point and not by byte, so that a CR LF is one step.
        std::size_t where = at;
        for (;;) {
            std::size_t width = 0;
            const int c = CodeAt(where, width);
            if (ahead == 0 || c == kEnd) {
                return c;
            }
            where += width;
            --ahead;
        }
    }

    int Next() {
        std::size_t width = 0;
        const int c = CodeAt(at, width);
        at += width;
        return c;
    }

    // Consumes what follows "/*" when the next code points open a comment; answers false when
    // the bytes held end inside it.
    bool PassComment() {
        at += 2;
        for (;;) {
            const int c = Next();
            if (c == kEnd) {
                // At the real end of the text an unclosed comment counts as passed; otherwise Run
                // has to remember that it is inside one.
                return !cut_;
            }
            if (c == '*' && Peek() == '/') {
                Next();
                return true;
            }
        }
    }

    // The standard's "consume a token", from at; comments are passed over by the caller.
    CssToken Token(std::size_t& placed) {
        CssToken token;
        const std::size_t start = at;
        // The token's own start, unless a string or an unquoted URL moves it to the first byte of
        // its value.
        placed = start;
        const int c = Next();
        switch (c) {
            case '\n':
            case '\t':
            case ' ':
                while (IsWhitespace(Peek())) {
                    Next();
                }
                token.kind = CssTokenKind::Whitespace;
                return token;
            case '"':
            case '\'':
                placed = at;
                return String(c, token);
            case '#':
                if (IsIdentChar(Peek()) || IsValidEscape(Peek(), Peek(1))) {
                    IdentSequence();
                    return Named(CssTokenKind::Hash, token);
                }
                return Delim(token);
            case '(':
                return Kind(CssTokenKind::OpenParen, token);
            case ')':
                return Kind(CssTokenKind::CloseParen, token);
            case '[':
                return Kind(CssTokenKind::OpenSquare, token);
            case ']':
                return Kind(CssTokenKind::CloseSquare, token);
            case '{':
                return Kind(CssTokenKind::OpenCurly, token);
            case '}':
                return Kind(CssTokenKind::CloseCurly, token);
            case ',':
                return Kind(CssTokenKind::Comma, token);
            case ':':
                return Kind(CssTokenKind::Colon, token);
            case ';':
                return Kind(CssTokenKind::Semicolon, token);
            case '+':
            case '.':
                if (StartsNumber(c, Peek(), Peek(1))) {
                    // Goes back so that Number reads the sign or the point as part of the number.
                    at = start;
                    return Numeric(token);
                }
                return Delim(token);
            case '-':
                if (StartsNumber(c, Peek(), Peek(1))) {
                    at = start;
                    return Numeric(token);
                }
                // Tested before the name below, since the "--" of "-->" would also start a name.
                if (Peek() == '-' && Peek(1) == '>') {
                    at += 2;
                    return Kind(CssTokenKind::Cdc, token);
                }
                if (StartsIdentSequence(c, Peek(), Peek(1))) {
                    at = start;
                    return IdentLike(token, placed);
                }
                return Delim(token);
            case '<':
                if (Peek() == '!' && Peek(1) == '-' && Peek(2) == '-') {
                    at += 3;
                    return Kind(CssTokenKind::Cdo, token);
                }
                return Delim(token);
            case '@':
                if (StartsIdentSequence(Peek(), Peek(1), Peek(2))) {
                    IdentSequence();
                    return Named(CssTokenKind::AtKeyword, token);
                }
                return Delim(token);
            case '\\':
                if (IsValidEscape(c, Peek())) {
                    at = start;
                    return IdentLike(token, placed);
                }
                return Delim(token);
            default:
                break;
        }
        if (IsAsciiDigit(c)) {
            at = start;
            return Numeric(token);
        }
        if (IsIdentStart(c)) {
            at = start;
            return IdentLike(token, placed);
        }
        return Delim(token);
    }

  private:
    int CodeAt(std::size_t where, std::size_t& width) {
        if (where >= text_.size()) {
            cut_ = cut_ || !atEnd_;
            width = 0;
            return kEnd;
        }
        width = 1;
        const auto byte = static_cast<unsigned char>(text_[where]);
        if (byte == '\r') {
            // A CR LF is one newline of width 2, so that the caller steps over both bytes and does
            // not see a second newline.
            if (where + 1 < text_.size()) {
                width = text_[where + 1] == '\n' ? 2 : 1;
            } else {
                cut_ = cut_ || !atEnd_;  // a CR LF, perhaps
            }
            return '\n';
        }
        return byte == '\f' ? '\n' : byte;
    }

    static CssToken Kind(CssTokenKind kind, CssToken& token) {
        token.kind = kind;
        return token;
    }
    static CssToken Delim(CssToken& token) { return Kind(CssTokenKind::Delim, token); }
    CssToken Named(CssTokenKind kind, CssToken& token) {
        token.kind = kind;
        token.name = name_;
        token.nameCut = nameCut_;
        return token;
    }

    // Bytes from 0x80 go in unchanged, which carries UTF-8 through byte by byte; only NUL is
    // replaced.
    static void AppendCode(std::string& to, int c) {
        if (c == 0) {
            AppendUtf8(to, kReplacement);
        } else {
            to += static_cast<char>(c);
        }
    }

    // Lower-cases ASCII letters so that names can be compared directly. Past kNameLimit nothing
    // more is stored, and nameCut_ tells users that the name is only a beginning.
    void AppendToName(int c) {
        if (name_.size() < kNameLimit) {
            AppendCode(name_, IsAsciiLetter(c) ? LowerAscii(static_cast<char>(c)) : c);
        } else {
            nameCut_ = true;
        }
    }

    // After a "\\" that makes a valid escape: the code point it stands for, in UTF-8.
    std::string Escape() {
        std::string decoded;
        const int c = Next();
        if (c == kEnd) {
            AppendUtf8(decoded, kReplacement);
            return decoded;
        }
        if (!IsAsciiHexDigit(c)) {
            AppendCode(decoded, c);
            return decoded;
        }
        // Up to five more digits follow the first. "\75 rl" gives 7 * 16 + 5 = 117, the letter
        // "u"; with the space after the digits consumed, the name reads "url".
        std::uint32_t code = static_cast<std::uint32_t>(HexDigitValue(c));
        for (std::size_t digits = 1; digits < kLongestHexEscape && IsAsciiHexDigit(Peek());
             ++digits) {
            code = code * 16 + static_cast<std::uint32_t>(HexDigitValue(Next()));
        }
        // One whitespace only marks where the digits end and belongs to the escape. A second one
        // is left for the caller.
        if (IsWhitespace(Peek())) {
            Next();
        }
        // Zero, surrogates and values past the last code point have no valid character to stand
        // for, so they become U+FFFD.
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
            code = kReplacement;
        }
        AppendUtf8(decoded, code);
        return decoded;
    }

    void IdentSequence() {
        name_.clear();
        nameCut_ = false;
        for (;;) {
            const int c = Peek();
            if (IsIdentChar(c)) {
                Next();
                AppendToName(c);
            } else if (IsValidEscape(c, Peek(1))) {
                Next();
                // Decoded bytes take the same way as plain ones, so an escaped capital is
                // lower-cased too: "\55RL" gives "url".
                for (const char byte : Escape()) {
                    AppendToName(static_cast<unsigned char>(byte));
                }
            } else {
                return;
            }
        }
    }

    CssToken IdentLike(CssToken& token, std::size_t& placed) {
        IdentSequence();
        const bool url = name_ == "url" && !nameCut_;
        if (url && Peek() == '(') {
            Next();
            // Stops with at most one whitespace left, which then comes out as its own token if a
            // quote follows.
            while (IsWhitespace(Peek()) && IsWhitespace(Peek(1))) {
                Next();
            }
            // A quote makes this an ordinary function whose string is the next token but
            // whitespace; anything else is read here as an unquoted URL. Only "url" has this form:
            // "src(" is always a function.
            const int next = IsWhitespace(Peek()) ? Peek(1) : Peek();
            if (next == '"' || next == '\'') {
                return Named(CssTokenKind::Function, token);
            }
            return Url(token, placed);
        }
        if (Peek() == '(') {
            Next();
            return Named(CssTokenKind::Function, token);
        }
        return Named(CssTokenKind::Ident, token);
    }

    CssToken String(int quote, CssToken& token) {
        value_.clear();
        const std::size_t first = at;
        for (;;) {
            const std::size_t before = at;
            const int c = Next();
            if (c == quote || c == kEnd) {
                token.kind = CssTokenKind::String;
                token.value = value_;
                // The bytes between the quotes, with escapes as they stand. For "a\62 c" written
                // keeps all six bytes, while value is "abc", since 6 * 16 + 2 = 98 is "b".
                token.written = text_.substr(first, before - first);
                return token;
            }
            if (c == '\n') {
                at = before;  // the newline is a token of its own
                return Kind(CssTokenKind::BadString, token);
            }
            if (c != '\\') {
                AppendCode(value_, c);
            } else if (Peek() == '\n') {
                Next();  // a line continued
            } else if (Peek() != kEnd) {
                // A backslash that is the last byte of the text adds nothing to the value.
                value_ += Escape();
            }
        }
    }

    CssToken Url(CssToken& token, std::size_t& placed) {
        value_.clear();
        while (IsWhitespace(Peek())) {
            Next();
        }
        // Leading whitespace is passed first, so place and written both begin at the URL itself.
        placed = at;
        const std::size_t first = at;
        // Takes the position where the URL's last byte ends, so that neither trailing whitespace
        // nor the ")" gets into written: "url( a.png )" gives "a.png".
        const auto end = [&](std::size_t last) {
            token.kind = CssTokenKind::Url;
            token.value = value_;
            token.written = text_.substr(first, last - first);
            return token;
        };
        for (;;) {
            const std::size_t before = at;
            const int c = Next();
            if (c == ')' || c == kEnd) {
                return end(before);
            }
            if (IsWhitespace(c)) {
                // Whitespace may only stand before the ")" or the end of the text. In "url(a b)"
                // the "b" after it makes the whole a bad URL.
                while (IsWhitespace(Peek())) {
                    Next();
                }
                if (Peek() == ')' || Peek() == kEnd) {
                    Next();
                    return end(before);
                }
                return BadUrl(token);
            }
            if (c == '"' || c == '\'' || c == '(' || IsNonPrintable(c)) {
                return BadUrl(token);
            }
            if (c == '\\') {
                // Fails only for a backslash before a newline, which a quoted string would accept
                // as a continued line.
                if (!IsValidEscape(c, Peek())) {
                    return BadUrl(token);
                }
                value_ += Escape();
            } else {
                AppendCode(value_, c);
            }
        }
    }

    // The rest of a bad URL, up to its ")" (an escaped one does not end it).
    CssToken BadUrl(CssToken& token) {
        for (;;) {
            const int c = Next();
            if (c == ')' || c == kEnd) {
                return Kind(CssTokenKind::BadUrl, token);
            }
            if (IsValidEscape(c, Peek())) {
                // Consumes the escaped code point, so that a ")" after a backslash is not seen by
                // the test above.
                Escape();
            }
        }
    }

    // Only moves at past the number; its value is not kept.
    void Number() {
        if (Peek() == '+' || Peek() == '-') {
            Next();
        }
        const auto digits = [&] {
            while (IsAsciiDigit(Peek())) {
                Next();
            }
        };
        digits();
        // The point is taken only with a digit after it, so "1." is the number "1" and then a
        // delimiter.
        if (Peek() == '.' && IsAsciiDigit(Peek(1))) {
            Next();
            digits();
        }
        const int e = Peek();
        // An exponent needs a digit, if need be after a sign. "1e3" is all number, while "1em"
        // stops after "1" and leaves "em" to be the unit.
        if ((e == 'e' || e == 'E') &&
            (IsAsciiDigit(Peek(1)) ||
             ((Peek(1) == '+' || Peek(1) == '-') && IsAsciiDigit(Peek(2))))) {
            Next();
            // The sign, or the first digit when there is none.
            Next();
            digits();
        }
    }

    CssToken Numeric(CssToken& token) {
        Number();
        // The test for a unit comes right after the number, with no whitespace between: "1px" is
        // one Dimension, "1 px" three tokens.
        if (StartsIdentSequence(Peek(), Peek(1), Peek(2))) {
            IdentSequence();
            return Named(CssTokenKind::Dimension, token);
        }
        if (Peek() == '%') {
            Next();
            return Kind(CssTokenKind::Percentage, token);
        }
        return Kind(CssTokenKind::Number, token);
    }

    const std::string_view text_;
    const bool atEnd_;
    bool cut_ = false;
    std::string& name_;
    bool& nameCut_;
    std::string& value_;
};

CssTokenizer::CssTokenizer(Sink& sink, TextPlace start) : sink_(sink), place_(start) {}

void CssTokenizer::Scan(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    held_ += bytes;
    // After a token was cut off, smaller pieces are only stored until enough has come to make
    // another try worthwhile.
    if (held_.size() >= readAgainAt_) {
        Run(false);
    }
}

// Runs whatever readAgainAt_ says, since no more bytes will come; tokens still open, such as a
// string without its quote, are ended here.
void CssTokenizer::Finish() {
    Run(true);
}

// Bytes still held are dropped without being tokenized. name_ and value_ need no reset, as each
// reading that fills them clears them first.
void CssTokenizer::Restart(TextPlace start) {
    held_.clear();
    heldOffset_ = 0;
    readAgainAt_ = 0;
    inComment_ = false;
    commentEndsWithStar_ = false;
    counted_ = 0;
    place_ = start;
    afterCr_ = false;
}

void CssTokenizer::Run(bool atEnd) {
    std::size_t done = 0;  // the bytes of held_ tokenized
    for (;;) {
        if (inComment_ && !FinishComment(done)) {
            break;
        }
        // A fresh Reader starts with no cut mark and with position 0 at done.
        Reader reader(std::string_view(held_).substr(done), atEnd, name_, nameCut_, value_);
        if (reader.Peek() == '/' && reader.Peek(1) == '*') {
            if (!reader.PassComment()) {
                // Nothing of a comment is needed: its bytes go, and the next piece goes on in it.
                // The "*" of its "/*" is no part of its end.
                commentEndsWithStar_ = held_.size() > done + 2 && held_.back() == '*';
                inComment_ = true;
                done = held_.size();
                break;
            }
            done += reader.at;
            continue;
        }
        // A last "/" may yet open a comment and a last CR may be half of a CR LF, so both wait for
        // the next piece.
        if (reader.cut() || reader.Peek() == -1) {
            break;
        }
        std::size_t placed = 0;
        const CssToken token = reader.Token(placed);
        // Even a token that looks whole waits when its lookahead met the end: "url" may go on as
        // "urls" or "url(".
        if (reader.cut()) {
            // Read again once what is held has doubled: a long token costs no more than twice
            // its length in all.
            readAgainAt_ = 2 * (held_.size() - done);
            break;
        }
        // held_ must not change until this returns, as the token's written bytes are read from it.
        Emit(token, done, done + placed);
        done += reader.at;
        readAgainAt_ = 0;
    }
    // Must come before the erase, which removes the bytes whose lines are counted, including those
    // of comments passed over.
    CountLinesTo(done);
    held_.erase(0, done);
    heldOffset_ += done;
    counted_ = 0;
}

// Passes over the rest of a comment that an earlier piece began, from at; false when it goes on
// past the bytes held.
bool CssTokenizer::FinishComment(std::size_t& at) {
    // at is Run's own position, so on true the caller goes on right after the "/". The star is
    // remembered between pieces, as the two characters of the end may arrive apart.
    for (; at < held_.size(); ++at) {
        const char c = held_[at];
        if (commentEndsWithStar_ && c == '/') {
            ++at;
            inComment_ = false;
            commentEndsWithStar_ = false;
            return true;
        }
        commentEndsWithStar_ = c == '*';
    }
    return false;
}

void CssTokenizer::Emit(CssToken token, std::size_t start, std::size_t placed) {
    CountLinesTo(start);
    // A copy, because the bytes from start to placed are counted again by the next CountLinesTo;
    // changing afterCr_ here would spoil that count.
    bool crBefore = afterCr_;
    token.place =
        PlaceAfter(place_, std::string_view(held_).substr(start, placed - start), crBefore);
    token.offset = heldOffset_ + placed;
    sink_.Token(token);
}

// Moves place_ on from the last counted byte, so no byte is gone through twice here. Calls must
// come with at never going back, or the length would wrap around.
void CssTokenizer::CountLinesTo(std::size_t at) {
    place_ = PlaceAfter(place_, std::string_view(held_).substr(counted_, at - counted_), afterCr_);
    counted_ = at;
}

}  // namespace zarvelingtop
