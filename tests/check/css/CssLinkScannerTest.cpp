#include "css/CssLinkScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Links = std::vector<std::string>;
using Text = CssLinkScanner::Text;

// "construct value@line:column", and "=written" where that differs from the value.
Links LinksInPieces(std::string_view text, Text kind, std::size_t pieceSize) {
    Links links;
    CssLinkScanner scanner(
        [&](const CssLink& link) {
            std::string shown = std::string(link.construct) + " " + std::string(link.decoded);
            if (link.written != link.decoded) {
                shown += "=" + std::string(link.written);
            }
            links.push_back(shown + "@" + std::to_string(link.place.line) + ":" +
                            std::to_string(link.place.column));
        },
        kind);
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        scanner.Scan(text.substr(at, pieceSize));
    }
    scanner.Finish();
    return links;
}

void ExpectLinks(std::string_view text, const Links& expected, Text kind = Text::Stylesheet) {
    for (const std::size_t pieceSize :
         {std::max<std::size_t>(text.size(), 1), std::size_t{1}, std::size_t{4}}) {
        EXPECT_EQ(LinksInPieces(text, kind, pieceSize), expected)
            << "text: \"" << text << "\" in pieces of " << pieceSize;
    }
}

TEST(CssLinkScanner, FindsUrlsAtAnyDepthOfAnyRule) {
    ExpectLinks("a { background: url(a.png) }", {"url a.png@1:21"});
    ExpectLinks("@font-face { src: url('f.woff2') format('woff2'), local('F'), url(f.woff) }",
                {"url f.woff2@1:24", "url f.woff@1:67"});
    ExpectLinks("@media screen { a { b: url(\"x y.png\") } } url(top.png)",
                {"url x y.png@1:29", "url top.png@1:47"});
    ExpectLinks("a { b: src(\"s.png\") src(var(--x)) src( 't.png' ) }",
                {"src s.png@1:13", "src t.png@1:41"});
    ExpectLinks(
        "a { b: image-set(\"a.png\" 1x, 'b.png' 2x, url(c.png) type(\"image/png\")) }"
        " c { d: -WEBKIT-IMAGE-SET(\"e.png\" 1x) }",
        {"image-set a.png@1:19", "image-set b.png@1:31", "url c.png@1:46",
         "image-set e.png@1:100"});
    // Strings elsewhere are no URLs, nor is a url function's string after the first token.
    ExpectLinks("a { content: \"x.png\"; b: f(\"y.png\") url(\"z.png\" \"w.png\") }",
                {"url z.png@1:42"});
    ExpectLinks("url(a\\).png) url(bad url) url(", {"url a).png=a\\).png@1:5", "url @1:31"});
}

// An @import names a stylesheet only at the top level, as the first thing after its name.
TEST(CssLinkScanner, FindsTheUrlOfEachImportAtTheTopLevel) {
    ExpectLinks("@import \"a.css\";\n@import url(b.css) screen;\n@IMPORT url( 'c.css' ) x;",
                {"@import a.css@1:10", "@import b.css@2:13", "@import c.css@3:15"});
    // An at-rule runs to its ";": the second @import is part of the first.
    ExpectLinks("@charset \"utf-8\"; <!-- @import 'a.css' --> @import 'b.css' url(c.png);",
                {"@import a.css@1:33", "url c.png@1:64"});
    ExpectLinks(
        "@media x { @import 'no.css'; } @import supports(x) 'no.css';"
        " a @import 'no.css' {} @import 'yes.css'",
        {"@import yes.css@1:93"});
    // A qualified rule runs to its block, past ";".
    ExpectLinks("a; @import 'no.css'; b {} @import 'yes.css';", {"@import yes.css@1:36"});
    ExpectLinks("@x { ; } @import 'a.css'; @y (;) ; @import 'b.css'",
                {"@import a.css@1:19", "@import b.css@1:45"});
}

TEST(CssLinkScanner, ReadsTheDeclarationsOfAStyleAttribute) {
    ExpectLinks("background: url(a.png); border-image: url(\"b.png\")",
                {"url a.png@1:17", "url b.png@1:44"}, Text::Declarations);
    ExpectLinks("@import 'no.css'; x: y", {}, Text::Declarations);
}

// Mismatched closers are tokens of the block they stand in; deep nesting has a limit, past which
// any closer closes a level.
TEST(CssLinkScanner, FollowsBlocksAndFunctionsAsTheyNest) {
    ExpectLinks("a { b: f(]) } @import 'yes.css';", {"@import yes.css@1:24"});
    ExpectLinks("a ) ] { } @import 'yes.css';", {"@import yes.css@1:20"});
    ExpectLinks("x { image-set( [\"no.png\"] ) }", {});
    std::string deep = "a { ";
    for (std::size_t i = 0; i < CssLinkScanner::kDepthLimit + 10; ++i) {
        deep += "(";
    }
    deep += "url(x.png)";
    for (std::size_t i = 0; i < CssLinkScanner::kDepthLimit + 10; ++i) {
        deep += "]";
    }
    deep += " } @import 'yes.css';";
    const Links links = LinksInPieces(deep, Text::Stylesheet, deep.size());
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().substr(0, 10), "url x.png@");
}

}  // namespace
}  // namespace zarvelingtop
