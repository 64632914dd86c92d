#include "html/HtmlLinkScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

struct Found {
    std::uint64_t line;
    std::uint64_t column;
    std::string element;
    std::string attribute;
    std::string raw;
    std::string decoded;
    LinkRole role = LinkRole::Plain;
    bool ignored = false;

    friend bool operator==(const Found&, const Found&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Found& found) {
        out << found.line << ":" << found.column << " " << found.element << " " << found.attribute
            << " \"" << found.raw << "\" -> \"" << found.decoded << "\"";
        if (found.role == LinkRole::Stylesheet) {
            out << " stylesheet";
        } else if (found.role == LinkRole::Canonical) {
            out << " canonical";
        }
        return out << (found.ignored ? " ignored" : "");
    }
};

using Links = std::vector<Found>;

// With anchors wanted, the tokenizer is asked for more attributes of every tag: the links must
// come out the same.
Links LinksInPieces(std::string_view page, std::size_t pieceSize, bool anchorsWanted = false,
                    bool styles = false) {
    Links links;
    HtmlLinkScanner::AnchorSink anchors;
    if (anchorsWanted) {
        anchors = [](std::string_view) {};
    }
    HtmlLinkScanner scanner(
        [&](const HtmlLink& link) {
            links.push_back({link.place.line, link.place.column, std::string(link.element),
                             std::string(link.attribute), std::string(link.raw),
                             std::string(link.decoded), link.role, link.ignored});
        },
        anchors, styles);
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        if (!scanner.Scan(page.substr(at, pieceSize))) {
            break;
        }
    }
    scanner.Finish();
    return links;
}

// As ExpectTags: whole, in small pieces, and followed by text that changes nothing.
void ExpectLinks(std::string_view page, const Links& expected) {
    for (const std::size_t pieceSize : {std::max<std::size_t>(page.size(), 1), std::size_t{1},
                                        std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
        EXPECT_EQ(LinksInPieces(page, pieceSize), expected)
            << "page: \"" << page << "\" in pieces of " << pieceSize;
        EXPECT_EQ(LinksInPieces(page, pieceSize, true), expected)
            << "page: \"" << page << "\" in pieces of " << pieceSize << ", anchors wanted";
    }
    const std::string followed = std::string(page) + std::string(40, ' ') + "text";
    for (const std::size_t pieceSize : {followed.size(), std::size_t{29}}) {
        EXPECT_EQ(LinksInPieces(followed, pieceSize), expected)
            << "page: \"" << page << "\" followed by text, in pieces of " << pieceSize;
    }
}

// With CSS read, the same, and without it the links that are no CSS's: reading CSS changes no
// other link.
void ExpectLinksWithCss(std::string_view page, const Links& expected) {
    for (const std::size_t pieceSize : {std::max<std::size_t>(page.size(), 1), std::size_t{1},
                                        std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
        for (const bool anchors : {false, true}) {
            EXPECT_EQ(LinksInPieces(page, pieceSize, anchors, true), expected)
                << "page: \"" << page << "\" in pieces of " << pieceSize
                << (anchors ? ", anchors wanted" : "");
        }
    }
    Links withoutCss;
    std::copy_if(
        expected.begin(), expected.end(), std::back_inserter(withoutCss),
        [](const Found& found) { return found.attribute != "style" && found.element != "style"; });
    EXPECT_EQ(LinksInPieces(page, page.size()), withoutCss) << "page: \"" << page << "\"";
}

// What a value written plainly as value gives on the first line at column.
Found Plain(std::uint64_t column, std::string element, std::string attribute, std::string value) {
    return {1, column, std::move(element), std::move(attribute), value, value};
}

TEST(HtmlLinkScanner, ReadsEveryLinkAttributeOnItsElements) {
    const struct {
        std::string_view attribute;
        std::vector<std::string_view> elements;
    } table[] = {
        {"href", {"a", "area", "link", "base"}},
        {"src",
         {"img", "script", "iframe", "frame", "embed", "source", "track", "input", "audio",
          "video"}},
        {"srcset", {"img", "source"}},
        {"poster", {"video"}},
        {"background", {"body", "table", "tr", "td", "th"}},
        {"data", {"object"}},
        {"cite", {"blockquote", "q", "del", "ins"}},
        {"longdesc", {"img"}},
    };
    for (const auto& [attribute, elements] : table) {
        for (const std::string_view element : elements) {
            const std::string page =
                "<" + std::string(element) + " " + std::string(attribute) + "=\"v.x\">";
            const std::uint64_t column = element.size() + attribute.size() + 5;
            ExpectLinks(page, {Plain(column, std::string(element), std::string(attribute), "v.x")});
        }
    }
}

TEST(HtmlLinkScanner, LeavesOtherAttributesAndElements) {
    ExpectLinks(R"(<div src="1" background="2"><a src="3" data-href="4" cite="5"><img href="6" )"
                R"(data-src="7" lowsrc="8"><form action="9"><object src="10" classid="11">)"
                R"(<link src="12"><video href="13"><span poster="14"><applet code="15">)",
                {});
    ExpectLinks(R"(<a classpathref="x.htm" pathRef="y.htm">)", {});
}

TEST(HtmlLinkScanner, HandsEveryValueInPageOrderWithItsPlace) {
    ExpectLinks(
        "<a href=\"a.htm\"><img src='b.gif' alt=\"\" longdesc=c.htm> <a href=d>\n"
        "\t<td background=\"e.gif\" />",
        {Plain(10, "a", "href", "a.htm"),
         Plain(27, "img", "src", "b.gif"),
         Plain(50, "img", "longdesc", "c.htm"),
         Plain(65, "a", "href", "d"),
         {2, 18, "td", "background", "e.gif", "e.gif"}});
    // Attributes come in the order written, whatever the table's order.
    ExpectLinks(R"(<img longdesc="l" srcset="s" src="x">)",
                {Plain(16, "img", "longdesc", "l"), Plain(27, "img", "srcset", "s"),
                 Plain(35, "img", "src", "x")});
    // Columns count bytes; lines end at LF, CR LF and a lone CR.
    ExpectLinks("\xC3\xA9\xC3\xA9<a href=x>\r\n<a href=y>\r<a href\n=\nz>\n\n<a\nhref>",
                {Plain(13, "a", "href", "x"),
                 {2, 9, "a", "href", "y", "y"},
                 {5, 1, "a", "href", "z", "z"},
                 {8, 5, "a", "href", "", ""}});
}

TEST(HtmlLinkScanner, KeepsTheValueAsWrittenBesideTheDecodedOne) {
    ExpectLinks(
        R"(<a href="a&amp;b.htm?x=1&copy=2&eacute">)",
        {{1, 10, "a", "href", "a&amp;b.htm?x=1&copy=2&eacute", "a&b.htm?x=1&copy=2\xC3\xA9"}});
    ExpectLinks(std::string_view("<a href=\"a\0b\r\nc\">", 17),
                {{1, 10, "a", "href", std::string("a\0b\r\nc", 6),
                  "a\xEF\xBF\xBD"
                  "b\nc"}});
    // An 8-bit page stays as it is.
    ExpectLinks("<a href=\"caf\xE9.htm\">", {Plain(10, "a", "href", "caf\xE9.htm")});
    ExpectLinks(R"(<a href="" id=x>)", {Plain(10, "a", "href", "")});
    ExpectLinks(R"(<a href id=x>)", {Plain(8, "a", "href", "")});
}

// References are decoded once the value is whole, wherever the pieces cut it.
TEST(HtmlLinkScanner, DecodesReferencesWhereverThePiecesEnd) {
    const struct {
        std::string_view raw;
        std::string_view decoded;
    } cases[] = {
        {"&eacute;&eacute&eacutex&copy=1", "\xC3\xA9\xC3\xA9&eacutex&copy=1"},
        {"&notit;&not;it&amp", "&notit;\xC2\xACit&"},
        {"&#x41;&#65&#0;&#x80;&#xD800;&#1114112;&#",
         "AA\xEF\xBF\xBD\xE2\x82\xAC\xEF\xBF\xBD\xEF\xBF\xBD&#"},
        {std::string_view("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
    };
    for (const auto& [raw, decoded] : cases) {
        const std::string page = "<a href='" + std::string(raw) + "'>";
        ExpectLinks(page, {{1, 10, "a", "href", std::string(raw), std::string(decoded)}});
    }
}

TEST(HtmlLinkScanner, HandsEachSrcsetCandidateWithItsOwnPlace) {
    // A comma right after a URL is part of it; after descriptors it ends them.
    ExpectLinks(R"(<img srcset="a.png 1x, b.png 2x,c.png, d.png,e.png">)",
                {Plain(14, "img", "srcset", "a.png"), Plain(24, "img", "srcset", "b.png"),
                 Plain(33, "img", "srcset", "c.png"), Plain(40, "img", "srcset", "d.png,e.png")});
    ExpectLinks("<source srcset=\"\n  a.png 100w,\r\n  b&amp;c.png 200w\">",
                {{2, 3, "source", "srcset", "a.png", "a.png"},
                 {3, 3, "source", "srcset", "b&amp;c.png", "b&c.png"}});
    // A reference may stand for the blank or comma that splits candidates.
    ExpectLinks(R"(<img srcset="a.png&#32;1x&#44;&#9;b.png&comma;, c.png 1x 2x">)",
                {Plain(14, "img", "srcset", "a.png"), Plain(35, "img", "srcset", "b.png")});
}

TEST(HtmlLinkScanner, HandsTheBaseLikeAnyValue) {
    ExpectLinks(R"(<a href="x.htm"><base href="/docs/"><base href="other/">)",
                {Plain(10, "a", "href", "x.htm"), Plain(29, "base", "href", "/docs/"),
                 Plain(49, "base", "href", "other/")});
}

TEST(HtmlLinkScanner, TakesLinksOfHtmlElementsAndOfSvgsA) {
    ExpectLinks(R"(<svg><a href="s.htm"><image src="i.png"/><script src="x.js"/>)"
                R"(<img src="b.png"></svg><math><a href="m.htm"></math><image src="j.png">)",
                {Plain(15, "a", "href", "s.htm"), Plain(72, "img", "src", "b.png"),
                 Plain(126, "img", "src", "j.png")});
}

// SVG's elements link by href, or by the xlink:href of older SVG when they have no href.
TEST(HtmlLinkScanner, TakesSvgLinksByHrefOrElseXlinkHref) {
    ExpectLinks(
        R"(<svg><use xlink:href="icons.svg#home"/><image href=logo.png />)"
        R"(<A XLINK:HREF='old.htm' href="new.htm"><feImage xlink:href="f.png"/>)"
        R"(<script xlink:href="s.js"/><use href="#x" xlink:href="#y"/>)"
        R"(<g xlink:href="g.htm"/><image xlink:href=""/></svg><use xlink:href="h.svg">)",
        {Plain(23, "use", "xlink:href", "icons.svg#home"), Plain(52, "image", "href", "logo.png"),
         Plain(93, "a", "href", "new.htm"), Plain(123, "feimage", "xlink:href", "f.png"),
         Plain(151, "script", "xlink:href", "s.js"), Plain(169, "use", "href", "#x"),
         Plain(232, "image", "xlink:href", "")});
}

// A refresh's URL is a link, as written in the content, at its own place; a meta element that is
// no refresh, or refreshes the page itself, has none.
TEST(HtmlLinkScanner, HandsTheUrlOfARefresh) {
    ExpectLinks(R"(<meta http-equiv="refresh" content="5; url=next.htm">)",
                {Plain(44, "meta", "content", "next.htm")});
    ExpectLinks(R"(<META CONTENT="0;URL='a&amp;b.htm'" HTTP-EQUIV=Refresh>)",
                {{1, 23, "meta", "content", "a&amp;b.htm", "a&b.htm"}});
    ExpectLinks("<meta http-equiv=refresh content=\"3,\n url = c.htm \">",
                {{2, 8, "meta", "content", "c.htm", "c.htm"}});
    ExpectLinks(R"(<meta http-equiv="refresh" content="5">)"
                R"(<meta http-equiv="refresh" content="x; url=a.htm">)"
                R"(<meta http-equiv=" refresh" content="5; url=b.htm">)"
                R"(<meta http-equiv="content-type" content="5; url=c.htm">)"
                R"(<meta content="5; url=d.htm">)"
                R"(<meta http-equiv="refresh" content="5; url=">)"
                R"(<meta http-equiv="refresh">)",
                {});
}

// Without scripts, noscript's content is markup, and its links are followed.
TEST(HtmlLinkScanner, ReadsTheLinksInNoscript) {
    ExpectLinks(R"(<noscript><img src="pixel.gif"><a href="plain.htm"></noscript>)",
                {Plain(21, "img", "src", "pixel.gif"), Plain(41, "a", "href", "plain.htm")});
}

// A link element's rel says what it links to: a stylesheet, or the page's canonical address.
TEST(HtmlLinkScanner, TellsStylesheetsAndCanonicalAddressesByTheirRel) {
    ExpectLinks(R"(<link rel="stylesheet" href="a.css"><link href="b.css" REL="Alternate )"
                R"(StyleSheet"><link rel=canonical href="/c.html"><link rel="icon" href="d.png">)"
                R"(<link rel="&#115;tylesheet" href="e.css"><a rel=stylesheet href="f.css">)",
                {{1, 30, "link", "href", "a.css", "a.css", LinkRole::Stylesheet},
                 {1, 49, "link", "href", "b.css", "b.css", LinkRole::Stylesheet},
                 {1, 109, "link", "href", "/c.html", "/c.html", LinkRole::Canonical},
                 {1, 141, "link", "href", "d.png", "d.png"},
                 {1, 182, "link", "href", "e.css", "e.css", LinkRole::Stylesheet},
                 {1, 213, "a", "href", "f.css", "f.css"}});
}

// With CSS read, a style attribute's URLs are links with the page's bytes and places, character
// references and all; a style element's text is a stylesheet, its @import a stylesheet's link.
TEST(HtmlLinkScanner, ReadsTheCssOfStyleAttributesAndElements) {
    ExpectLinksWithCss(
        R"x(<div style="background: url(a.png)"><p STYLE='b: url("b&amp;c.png")' id=x>)x",
        {Plain(29, "", "style", "a.png"), {1, 55, "", "style", "b&amp;c.png", "b&c.png"}});
    ExpectLinksWithCss("<img src=i.png style=\"x: url(&#10;a.png)\n y: url(b.png)\">",
                       {Plain(10, "img", "src", "i.png"),
                        {1, 35, "", "style", "a.png", "a.png"},
                        {2, 9, "", "style", "b.png", "b.png"}});
    ExpectLinksWithCss(
        "<style>@import 'i.css';\n a { b: url(x.png) }</style><a href=y.htm>"
        "<style>/* url(no.png) */ c { d: url(\"z.png\") }",
        {{1, 17, "style", "@import", "i.css", "i.css", LinkRole::Stylesheet},
         {2, 13, "style", "url", "x.png", "x.png"},
         {2, 37, "a", "href", "y.htm", "y.htm"},
         {2, 80, "style", "url", "z.png", "z.png"}});
    // A style element's text is raw text: references stay as written, tags are text.
    ExpectLinksWithCss("<style>a { b: url(&amp;.png) } <a href=no.htm></style>",
                       {Plain(19, "style", "url", "&amp;.png")});
    // Only the style element of HTML holds CSS here; every element has its style attribute.
    ExpectLinksWithCss(
        R"x(<svg><style>a { b: url(no.png) }</style><g style="fill: url(#p)"/></svg>)x",
        {Plain(61, "", "style", "#p")});
    // An element that is not to be checked takes its CSS with it.
    ExpectLinksWithCss(R"x(<div data-zarvelingtop-ignore style="b: url(a.png)">)x"
                       R"x(<style data-zarvelingtop-ignore>c { d: url(b.png) }</style>)x",
                       {{1, 45, "", "style", "a.png", "a.png", LinkRole::Plain, true},
                        {1, 96, "style", "url", "b.png", "b.png", LinkRole::Plain, true}});
}

TEST(HtmlLinkScanner, DropsATagCutOffByTheEndOfThePage) {
    ExpectLinks(R"(<a href="a.htm"><a href="b.htm")", {Plain(10, "a", "href", "a.htm")});
    ExpectLinks(R"(<img src="a.png" srcset="b.png)", {});
}

TEST(HtmlLinkScanner, StopsReadingAtPlaintext) {
    std::vector<std::string> values;
    HtmlLinkScanner scanner([&](const HtmlLink& link) { values.emplace_back(link.raw); });
    EXPECT_TRUE(scanner.Scan("<a href=a>"));
    EXPECT_FALSE(scanner.Scan("<plaintext><a href=b>"));
    EXPECT_FALSE(scanner.Scan("</plaintext><a href=c>"));
    scanner.Finish();
    EXPECT_EQ(values, std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace zarvelingtop
