/*
 * Checks CssTokenizer by turning each token it hands to a sink into a short string and comparing
 * the list with one written by hand. A text goes through Scan in one or more pieces and then
 * Finish, while the Recorder gathers the strings in the order they come. Most cases run through
 * ExpectTokens, which repeats the text at several piece sizes. The last two tests drive the
 * tokenizer themselves, to set a start place, to restart it or to feed one very long token.
 */
#include "css/CssTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Tokens = std::vector<std::string>;

// A token as the tests write it: its kind, with its name or value where it has one, and for
// strings and URLs the bytes as written and where they stand.
std::string Shown(const CssToken& token) {
    // The "..." stands for nameCut, so a shortened name can't pass for a whole one.
    const auto named = [&](const char* kind) {
        return std::string(kind) + "(" + std::string(token.name) + (token.nameCut ? "..." : "") +
               ")";
    };
    const auto valued = [&](const char* kind) {
        return std::string(kind) + "(" + std::string(token.value) +
               ")=" + std::string(token.written) + "@" + std::to_string(token.place.line) + ":" +
               std::to_string(token.place.column) + "+" + std::to_string(token.offset);
    };
    switch (token.kind) {
        case CssTokenKind::Ident:
            return named("ident");
        case CssTokenKind::Function:
            return named("function");
        case CssTokenKind::AtKeyword:
            return named("at");
        case CssTokenKind::Hash:
            return named("hash");
        case CssTokenKind::Dimension:
            return named("dimension");
        case CssTokenKind::String:
            return valued("string");
        case CssTokenKind::Url:
            return valued("url");
        case CssTokenKind::BadString:
            return "bad-string";
        case CssTokenKind::BadUrl:
            return "bad-url";
        case CssTokenKind::Delim:
            return "delim";
        case CssTokenKind::Number:
            return "number";
        case CssTokenKind::Percentage:
            return "percentage";
        case CssTokenKind::Whitespace:
            return "ws";
        case CssTokenKind::Cdo:
            return "cdo";
        case CssTokenKind::Cdc:
            return "cdc";
        case CssTokenKind::Colon:
            return ":";
        case CssTokenKind::Semicolon:
            return ";";
        case CssTokenKind::Comma:
            return ",";
        case CssTokenKind::OpenSquare:
            return "[";
        case CssTokenKind::CloseSquare:
            return "]";
        case CssTokenKind::OpenParen:
            return "(";
        case CssTokenKind::CloseParen:
            return ")";
        case CssTokenKind::OpenCurly:
            return "{";
        case CssTokenKind::CloseCurly:
            return "}";
    }
    return "?";
}

class Recorder final : public CssTokenizer::Sink {
  public:
    void Token(const CssToken& token) override { tokens.push_back(Shown(token)); }
    Tokens tokens;
};

// The piece size must be at least 1, or the loop would not move on. The last substr is cut to what
// is left, and an empty text goes straight to Finish.
Tokens TokensInPieces(std::string_view text, std::size_t pieceSize) {
    Recorder recorder;
    CssTokenizer tokenizer(recorder);
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        tokenizer.Scan(text.substr(at, pieceSize));
    }
    // Texts such as "url(a.png" stop inside a token, which only the call to Finish can tell.
    tokenizer.Finish();
    return recorder.tokens;
}

// Whole and in pieces of every small size the text must give the same tokens: a piece may end
// anywhere in any token.
void ExpectTokens(std::string_view text, const Tokens& expected) {
    for (const std::size_t pieceSize : {std::max<std::size_t>(text.size(), 1), std::size_t{1},
                                        std::size_t{2}, std::size_t{3}, std::size_t{5}}) {
        EXPECT_EQ(TokensInPieces(text, pieceSize), expected)
            << "text: \"" << text << "\" in pieces of " << pieceSize;
    }
}

TEST(CssTokenizer, ReadsUrlsAsTheStandardDoes) {
    ExpectTokens("url(a.png)", {"url(a.png)=a.png@1:5+4"});
    ExpectTokens("url(  a.png \t)", {"url(a.png)=a.png@1:7+6"});
    ExpectTokens("URL(a.png)", {"url(a.png)=a.png@1:5+4"});
    // \72 is "r", and "l" is no hex digit, so the name is still url. The written bytes keep the
    // backslash that the value loses.
    ExpectTokens(R"(u\72l(a\).png))", {"url(a).png)=a\\).png@1:7+6"});
    // The blank ends the escape and belongs to it; without it "b" would be read as a third hex
    // digit.
    ExpectTokens(R"(url(\61 b.png))", {"url(ab.png)=\\61 b.png@1:5+4"});
    ExpectTokens("url()", {"url()=@1:5+4"});
    ExpectTokens("url(a.png", {"url(a.png)=a.png@1:5+4"});  // cut off by the end
    ExpectTokens("url(a b)x", {"bad-url", "ident(x)"});
    ExpectTokens("url(a\"b)x", {"bad-url", "ident(x)"});
    ExpectTokens("url(a(b)x", {"bad-url", "ident(x)"});
    // The literal is split because "\x01b" would be read as one longer hex escape.
    ExpectTokens(
        "url(a\x01"
        "b)x",
        {"bad-url", "ident(x)"});
    ExpectTokens("url(a\\\nb)x", {"bad-url", "ident(x)"});
    // An escaped ")" does not end a bad URL, so "x" comes only after the second one.
    ExpectTokens(R"(url(a b\) c)x)", {"bad-url", "ident(x)"});
    // A quote after the blanks makes url( a function, whose string is a token of its own.
    ExpectTokens("url( \"a.png\" )",
                 {"function(url)", "ws", "string(a.png)=a.png@1:7+6", "ws", ")"});
    ExpectTokens("url(  'a.png')", {"function(url)", "ws", "string(a.png)=a.png@1:8+7", ")"});
    // Not url(: another name, a blank before "(", a dimension.
    ExpectTokens("urlx(a)", {"function(urlx)", "ident(a)", ")"});
    ExpectTokens("url (a)", {"ident(url)", "ws", "(", "ident(a)", ")"});
    ExpectTokens("-url(a)", {"function(-url)", "ident(a)", ")"});
    ExpectTokens("10url(a)", {"dimension(url)", "(", "ident(a)", ")"});
}

TEST(CssTokenizer, ReadsStringsWithTheirEscapesAndLineBreaks) {
    ExpectTokens(R"("a\"b")", {"string(a\"b)=a\\\"b@1:2+1"});
    ExpectTokens(R"('a"b')", {"string(a\"b)=a\"b@1:2+1"});
    ExpectTokens(R"("\41\42 c")", {"string(ABc)=\\41\\42 c@1:2+1"});
    // An escape takes at most six hex digits, and here the quote follows the sixth.
    ExpectTokens(R"("\000041")", {"string(A)=\\000041@1:2+1"});
    // Zero, a surrogate and a number above 10FFFF each become U+FFFD, which is EF BF BD in UTF-8.
    ExpectTokens(R"("\0 \D800 \110000 ")",
                 {"string(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD)=\\0 \\D800 \\110000 @1:2+1"});
    // An escaped line break leaves the value but stays in the written bytes; CR LF after the
    // backslash counts as one break, even when a piece ends between the two.
    ExpectTokens("\"a\\\nb\"", {"string(ab)=a\\\nb@1:2+1"});
    ExpectTokens("\"a\\\r\nb\"", {"string(ab)=a\\\r\nb@1:2+1"});
    ExpectTokens("\"a\nb\"", {"bad-string", "ws", "ident(b)", "string()=@2:3+5"});
    ExpectTokens("\"ab", {"string(ab)=ab@1:2+1"});
    ExpectTokens("\"ab\\", {"string(ab)=ab\\@1:2+1"});
    // The lengths are given because a zero byte would otherwise end the literal. The value gets
    // U+FFFD, the written bytes keep the zero.
    ExpectTokens(std::string_view("\"a\0b\"", 5), {"string(a\xEF\xBF\xBD"
                                                   "b)=" +
                                                   std::string("a\0b", 3) + "@1:2+1"});
}

TEST(CssTokenizer, PassesOverCommentsWhereverThePiecesEnd) {
    ExpectTokens("/* url(a) */url(b)", {"url(b)=b@1:17+16"});
    ExpectTokens("/**/url(b)/*", {"url(b)=b@1:9+8"});
    ExpectTokens("/*/ url(a) */x", {"ident(x)"});
    ExpectTokens("/***/x", {"ident(x)"});
    ExpectTokens("/* * / */x", {"ident(x)"});
    ExpectTokens("/* a\r\n b */\n url(c)", {"ws", "url(c)=c@3:6+17"});
    ExpectTokens("\"/* a */\"", {"string(/* a */)=/* a */@1:2+1"});
}

TEST(CssTokenizer, TellsNamesNumbersAndDelimitersApart) {
    // \41 is "A", yet the name is shown as "a": names come in lower case, while string values keep
    // theirs.
    ExpectTokens("#a-b #1 # #\\41", {"hash(a-b)", "ws", "hash(1)", "ws", "delim", "ws", "hash(a)"});
    ExpectTokens("@import @-x @-- @1 @", {"at(import)", "ws", "at(-x)", "ws", "at(--)", "ws",
                                          "delim", "number", "ws", "delim"});
    // An "e" without digits after it is a unit, so "1e+" gives a dimension and a delimiter. A
    // point without digits after it is a delimiter too.
    ExpectTokens("1 +1 -1 .5 +.5 1e3 1e+3 1e 1e+ 1.",
                 {"number",       "ws",     "number",       "ws",     "number", "ws",     "number",
                  "ws",           "number", "ws",           "number", "ws",     "number", "ws",
                  "dimension(e)", "ws",     "dimension(e)", "delim",  "ws",     "number", "delim"});
    ExpectTokens("10% 10px 1e3em -x --x - + .",
                 {"percentage", "ws", "dimension(px)", "ws", "dimension(em)", "ws", "ident(-x)",
                  "ws", "ident(--x)", "ws", "delim", "ws", "delim", "ws", "delim"});
    ExpectTokens("<!-- --> <!- -",
                 {"cdo", "ws", "cdc", "ws", "delim", "delim", "delim", "ws", "delim"});
    // Before a line break a backslash is a delimiter; at the end of the text it makes a name of
    // U+FFFD.
    ExpectTokens("\\\n \\", {"delim", "ws", "ident(\xEF\xBF\xBD)"});
    ExpectTokens("a:b;c,{[()]}",
                 {"ident(a)", ":", "ident(b)", ";", "ident(c)", ",", "{", "[", "(", ")", "]", "}"});
    ExpectTokens("\\55 RL(x.png)", {"url(x.png)=x.png@1:8+7"});
    // Bytes from 80 up count as name bytes, even a lone FF that is not valid UTF-8.
    ExpectTokens("caf\xC3\xA9 \xFF", {"ident(caf\xC3\xA9)", "ws", "ident(\xFF)"});
    // Of 40 letters the name keeps 32 and is marked as cut.
    ExpectTokens(std::string(40, 'a'), {"ident(" + std::string(32, 'a') + "...)"});
    ExpectTokens("\r\n\f", {"ws"});
}

// Lines end at LF, CR LF and a lone CR, as the HTML reading ends them; FF ends none.
TEST(CssTokenizer, PlacesValuesInLinesAsTheHtmlReadingCountsThem) {
    ExpectTokens("a\nb\r\nc\rd\fe url(x)", {"ident(a)", "ws", "ident(b)", "ws", "ident(c)", "ws",
                                            "ident(d)", "ws", "ident(e)", "ws", "url(x)=x@4:9+15"});
    Recorder recorder;
    CssTokenizer tokenizer(recorder, {7, 20});
    tokenizer.Scan("\n url(a)");
    tokenizer.Scan("url(b)");
    tokenizer.Finish();
    EXPECT_EQ(recorder.tokens, (Tokens{"ws", "url(a)=a@8:6+6", "url(b)=b@8:12+12"}));
    // A new text starts at its own place.
    recorder.tokens.clear();
    // Restart sets the offset back as well: "c" stands at 4 again.
    tokenizer.Restart({3, 1});
    tokenizer.Scan("url(c)");
    tokenizer.Finish();
    EXPECT_EQ(recorder.tokens, (Tokens{"url(c)=c@3:5+4"}));
}

// A huge token that the pieces cut many times is read again only as often as the bytes held
// double, and comes whole.
TEST(CssTokenizer, ReadsAHugeTokenWholeAcrossManyPieces) {
    const std::string value(3 * 1000 * 1000, 'x');
    const std::string text = "url(" + value + ") url(y)";
    Recorder recorder;
    CssTokenizer tokenizer(recorder);
    for (std::size_t at = 0; at < text.size(); at += 1000) {
        tokenizer.Scan(std::string_view(text).substr(at, 1000));
    }
    tokenizer.Finish();
    // The "y" is the last byte but one, so its offset is the size less 2 and its column one more.
    // Unlike a name, the value is not cut.
    EXPECT_EQ(recorder.tokens, (Tokens{"url(" + value + ")=" + value + "@1:5+4", "ws",
                                       "url(y)=y@1:" + std::to_string(text.size() - 1) + "+" +
                                           std::to_string(text.size() - 2)}));
}

}  // namespace
}  // namespace zarvelingtop
