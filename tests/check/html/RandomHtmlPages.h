#pragma once

#include <array>
#include <string>
#include <string_view>

#include "RandomText.h"
#include "util/AsciiCase.h"

namespace zarvelingtop {

// Random pages made of what the HTML reading cares about, well-formed and broken: link attributes
// and others on link elements and others, in every quoting, with blanks and any case, twice over;
// ids and names on a and on other elements, several on one tag, empty ones; values with character
// references of every kind, NUL, line ends, 8-bit and UTF-8 bytes, srcset candidates and
// descriptors; comments in their odd forms, doctypes, CDATA sections, bogus
// comments; raw text, RCDATA and script data with their end tags right and wrong and with
// escapes; plaintext; svg and math with integration points and tags that break out; refreshes
// in meta elements; CSS in style attributes and style elements; and text.
// Here and there a byte is dropped or one is put in.
class RandomHtmlPages : public RandomText {
  public:
    using RandomText::RandomText;

    std::string Page() {
        std::string page;
        const std::size_t tokens = Below(80);
        const std::size_t plaintextAt = Below(30) == 0 ? Below(tokens + 1) : tokens + 1;
        for (std::size_t i = 0; i < tokens; ++i) {
            if (i == plaintextAt) {
                page += Cased("<plaintext>");
            }
            AppendToken(page);
        }
        Damage(page);
        return page;
    }

  private:
    std::string Cased(std::string_view text) {
        std::string cased(text);
        if (Below(3) == 0) {
            for (char& c : cased) {
                if (c >= 'a' && c <= 'z' && Below(2) == 0) {
                    c = UpperAscii(c);
                }
            }
        }
        return cased;
    }

    std::string Blanks() {
        static constexpr std::array<std::string_view, 9> kBlanks = {"",   "",     "",     " ", "  ",
                                                                    "\n", "\r\n", "\t\r", "\f"};
        return std::string(Any(kBlanks));
    }

    // A style attribute's declarations, with references and what CSS reads in its own way.
    std::string StyleValue() {
        static constexpr std::array<std::string_view, 20> kParts = {
            "a: url(x.png)",
            "url(\"y.png\")",
            "url( 'z b.png' )",
            "&quot;",
            "&#41;",
            "&#40;",
            "/* url(c) */",
            "\\)",
            "url(",
            "'",
            "\n",
            "&amp;",
            "image-set(\"i.png\" 1x)",
            "@import 'no.css';",
            "u\\72l(e.png)",
            "; ",
            "\r\n",
            "src(\"s.png\")",
            "&NewLine;",
            "url(&#34;q.png&#34;)",
        };
        std::string value;
        for (std::size_t parts = 1 + Below(4); parts > 0; --parts) {
            value += Any(kParts);
        }
        return value;
    }

    std::string Value(std::string_view attribute) {
        if (attribute == "style") {
            return StyleValue();
        }
        const bool forSrcset = attribute == "srcset";
        const bool forAnchor = attribute == "id" || attribute == "name";
        static constexpr std::array<std::string_view, 24> kPaths = {
            "a.htm",      "img/b.png",    "../c d.gif", "x?q=1&r=2", "#top",
            "http://h/p", "v1.2/",        "./",         "/abs.html", "LICENSE",
            "p.htm#s",    "file:x",       "",           "%41.htm",   "A.HTM",
            "z",          "y.png",        "data:x,y",   "mailto:m",  "q.htm?",
            "..",         "\xC3\xA9.htm", "\xE9.htm",   "s p.htm",
        };
        static constexpr std::array<std::string_view, 36> kParts = {
            "&amp;",
            "&amp",
            "&eacute",
            "&eacute;",
            "&notit;",
            "&copy=",
            "&#65;",
            "&#x41",
            "&#0;",
            "&#x80;",
            "&#x81;",
            "&#xD800;",
            "&#1114112;",
            "&#",
            "&#x;",
            "&",
            "&&",
            "&unknown;",
            "&NotEqualTilde;",
            "&#32;",
            "&#44;",
            "&comma;",
            "&NewLine;",
            "&Tab;",
            std::string_view("\0", 1),
            "\r",
            "\n",
            "\r\n",
            "\t",
            " ",
            ",",
            ">",
            "<",
            "=",
            "'",
            "\"",
        };
        static constexpr std::array<std::string_view, 14> kDescriptors = {
            " 1x", " 2x",  " 1.5x",   " 100w", " 50h", " -1x", " 0w",
            " 1X", " .5x", " (a, b)", " 1e2x", " x",   "",     " 100w 50h",
        };
        static constexpr std::array<std::string_view, 12> kAnchors = {
            "top", "inleiding", "sec-1", "a b", "",  "caf\xE9", "\xC3\xA9t\xC3\xA9",
            "%41", "x/",        "Top",   "1",   "#a"};
        std::string value;
        for (std::size_t parts = 1 + Below(forSrcset ? 4 : 3); parts > 0; --parts) {
            if (forAnchor) {
                value += Below(3) == 0 ? Any(kParts) : Any(kAnchors);
            } else if (forSrcset) {
                value += Any(kPaths);
                value += Any(kDescriptors);
                value += Below(4) == 0 ? "," : ", ";
            } else {
                value += Below(3) == 0 ? Any(kParts) : Any(kPaths);
            }
            if (Below(4) == 0) {
                value += Any(kParts);
            }
        }
        return value;
    }

    std::string Attribute(std::string_view name) {
        std::string attribute = Cased(name);
        switch (Below(8)) {
            case 0:
                return attribute;  // without a value
            case 1:
                return attribute + Blanks() + "=" + Blanks() + Value(name);
            default:
                break;
        }
        const char quote = Below(3) == 0 ? '\'' : '"';
        std::string value = Value(name);
        if (Below(5) != 0) {
            std::erase(value, quote);
        }
        return attribute + Blanks() + "=" + Blanks() + quote + value + quote;
    }

    std::string StartTag() {
        static constexpr std::array<std::string_view, 44> kElements = {
            "a",          "a",
            "img",        "img",
            "source",     "video",
            "a",          "area",
            "link",       "base",
            "img",        "script",
            "iframe",     "frame",
            "embed",      "source",
            "track",      "input",
            "audio",      "video",
            "body",       "table",
            "tr",         "td",
            "th",         "object",
            "blockquote", "q",
            "del",        "ins",
            "div",        "span",
            "p",          "font",
            "image",      "br",
            "g",          "foreignObject",
            "mi",         "annotation-xml",
            "desc",       "title",
            "use",        "feImage",
        };
        static constexpr std::array<std::string_view, 21> kAttributes = {
            "href",     "src",        "srcset", "poster", "background", "data",     "cite",
            "longdesc", "id",         "class",  "title",  "color",      "encoding", "data-src",
            "xhref",    "xlink:href", "=x",     "hreF",   "name",       "style",    "STYLE",
        };
        std::string_view element = Any(kElements);
        std::string tag = "<" + Cased(element);
        for (std::size_t count = Below(5); count > 0; --count) {
            tag += Below(6) == 0 ? "/" : " ";
            tag += Blanks();
            tag += Attribute(Any(kAttributes));
        }
        static constexpr std::array<std::string_view, 12> kEnds = {">", ">", ">",  ">",  ">", ">",
                                                                   ">", ">", "/>", " >", "",  "<"};
        tag += Blanks();
        tag += Any(kEnds);
        return tag;
    }

    // A tag with ids and names, often more than one of a kind, on a and on what has no name.
    std::string AnchorTag() {
        static constexpr std::array<std::string_view, 14> kElements = {
            "a", "a", "a", "div", "h2", "p", "map", "img", "td", "g", "mi", "image", "font", "x-y"};
        static constexpr std::array<std::string_view, 5> kAttributes = {"id", "name", "id", "name",
                                                                        "class"};
        std::string tag = "<" + Cased(Any(kElements));
        for (std::size_t count = 1 + Below(4); count > 0; --count) {
            tag += Below(6) == 0 ? "/" : " ";
            tag += Blanks();
            tag += Attribute(Any(kAttributes));
        }
        return tag + Blanks() + (Below(8) == 0 ? "/>" : ">");
    }

    std::string EndTag() {
        static constexpr std::array<std::string_view, 14> kNames = {
            "a",   "p",  "br",   "svg",   "math",           "g", "foreignObject",
            "div", "mi", "desc", "title", "annotation-xml", "x", "font"};
        std::string tag = "</" + Cased(Any(kNames));
        if (Below(4) == 0) {
            tag += " " + Attribute("href");
        }
        return tag + Blanks() + ">";
    }

    std::string Comment() {
        static constexpr std::array<std::string_view, 6> kOdd = {"<!-->",  "<!--->", "<!---->",
                                                                 "<!--!>", "<!-",    "<!--"};
        static constexpr std::array<std::string_view, 8> kInside = {
            "-", "--", "--!", "<!--", " -- > ", "<a href=\"c.htm\" id=c>", "x", "\n"};
        static constexpr std::array<std::string_view, 6> kEnds = {"-->",  "--!>", "--->",
                                                                  "-- >", "",     "->"};
        if (Below(4) == 0) {
            return std::string(Any(kOdd));
        }
        std::string comment = "<!--";
        for (std::size_t count = Below(5); count > 0; --count) {
            comment += Any(kInside);
        }
        return comment + std::string(Any(kEnds));
    }

    std::string Declaration() {
        static constexpr std::array<std::string_view, 12> kDeclarations = {
            "<!DOCTYPE html>",
            "<!doctype html PUBLIC \"-//a>b\" 'c'>",
            "<!DOCTYP>",
            "<![CDATA[ a > <a href=\"cd.htm\" name=cd> ]]>",
            "<![CDATA[ x ]]]>",
            "<![CDATA[ <img src=\"cd.png\"> ",
            "<?xml version=\"1.0\"?>",
            "<!x <a href=\"bogus.htm\">",
            "</ x <a href=\"bogus.htm\">",
            "</>",
            "<!->",
            "<![cdata[ > <a href=\"lower.htm\"> ]]>",
        };
        return std::string(Any(kDeclarations));
    }

    std::string TextElement() {
        static constexpr std::array<std::string_view, 9> kNames = {
            "script",   "style",    "xmp",   "iframe",  "noembed",
            "noframes", "noscript", "title", "textarea"};
        static constexpr std::array<std::string_view, 20> kInside = {
            "<a href=\"in.htm\" id=in>",
            "<!--",
            "-->",
            "<script>",
            "</script",
            "<scr",
            "-",
            "<",
            "x",
            "\n",
            "</",
            "<SCRIPT/",
            "a { b: url(in.png) }",
            "@import 'i.css';",
            "u\\72l(e&amp;.png)",
            "/*",
            "*/",
            "url(\"",
            "</sty",
            "\r",
        };
        const std::string name(Any(kNames));
        std::string element =
            "<" + Cased(name) + (Below(3) == 0 ? " " + Attribute("src") : "") + ">";
        for (std::size_t count = Below(6); count > 0; --count) {
            element += Below(5) == 0 ? "</" + Cased(name) : std::string(Any(kInside));
        }
        const std::array<std::string, 10> ends = {"</" + name + ">",
                                                  "</" + name + ">",
                                                  "</" + name + ">",
                                                  "</" + Cased(name) + " >",
                                                  "</" + name + "/>",
                                                  "</" + name + " x=\"a>b\">",
                                                  "</" + name + "\n>",
                                                  "</" + name + "x>",
                                                  "",
                                                  "</" + name};
        return element + ends[Below(ends.size())];
    }

    std::string Foreign() {
        static constexpr std::array<std::string_view, 28> kForeign = {
            "<svg id=svg>",
            "<g id=\"g\">",
            "<a name=\"svg-a\" id=\"svg-id\">",
            "<math><mi name=mi ID=MI>",
            "<svg>",
            "<math>",
            "<svg/>",
            "</svg>",
            "<g>",
            "<path/>",
            "<foreignObject>",
            "<desc>",
            "<title>",
            "<mi>",
            "<mtext>",
            "<mglyph>",
            "<annotation-xml encoding=\"text/html\">",
            "<annotation-xml encoding=TEXT/HTML>",
            "<annotation-xml>",
            "<font color=red>",
            "<font>",
            "</p>",
            "</br>",
            "<p>",
            "<img src=\"i.png\">",
            "<image src=\"j.png\">",
            "<use xlink:href=\"x.svg#i\" href=\"u.svg#i\"/>",
            "<image xlink:href=\"xi.png\">",
        };
        return std::string(Any(kForeign));
    }

    std::string Text() {
        static constexpr std::array<std::string_view, 12> kText = {
            "word ", "\n", "\r\n", "\r", "&amp; ", "a < b ", "<3", "& ", "</", "<!", ">", "=\""};
        return std::string(Any(kText));
    }

    // A refresh with a content of every form the standard's steps tell apart, or a meta element
    // that is none.
    std::string Refresh() {
        static constexpr std::array<std::string_view, 6> kEquivs = {
            "refresh", "REFRESH", "Refresh", " refresh", "refresh-x", "content-type"};
        static constexpr std::array<std::string_view, 24> kContents = {
            "5; url=next.htm",
            "0;URL='a.htm'",
            "3,url = \"b&amp;c.htm\" x",
            " 2 ; u.htm",
            ".5; url=c.htm",
            "1.2.3 url=d.htm",
            "5",
            "5;",
            "x; url=e.htm",
            "5x; url=f.htm",
            "5; url=",
            "5; url=''",
            "5; urlg.htm",
            "5; ur=h.htm",
            "5; u",
            "5;\turl\n=\r'i.htm",
            "5; url='j.htm\"k'l",
            "5; 'm.htm'",
            "5; url=n.htm  \t",
            "5; url=&#111;.htm",
            "5;&#32;url=p.htm",
            "5; URL=q.htm#frag",
            "",
            "5; url=http://h/r",
        };
        std::string tag = "<" + Cased("meta");
        const std::size_t order = Below(3);
        const std::string equiv = " http-equiv=\"" + std::string(Any(kEquivs)) + "\"";
        const std::string content = " content=\"" + std::string(Any(kContents)) + "\"";
        tag += order == 0 ? equiv + content : order == 1 ? content + equiv : content;
        return tag + (Below(4) == 0 ? " " + Attribute("content") : "") + ">";
    }

    // CSS as pages hold it: a style attribute on some element, or a style element whose text
    // ends well or not.
    std::string Styled() {
        if (Below(2) == 0) {
            static constexpr std::array<std::string_view, 5> kElements = {"div", "p", "a", "span",
                                                                          "g"};
            return "<" + Cased(Any(kElements)) + " " + Attribute("style") + ">";
        }
        static constexpr std::array<std::string_view, 9> kText = {"a { b: url(s.png) }",
                                                                  "@import 'i.css';",
                                                                  "@import url(j.css) screen;",
                                                                  "c { d: url(\"t u.png\") }",
                                                                  "/* url(no.png) */",
                                                                  "\n",
                                                                  "<!-- x -->",
                                                                  "e { f: image-set('v.png' 1x) }",
                                                                  "</sty"};
        std::string element = "<" + Cased("style") + ">";
        for (std::size_t count = 1 + Below(4); count > 0; --count) {
            element += Any(kText);
        }
        return element + (Below(6) == 0 ? "" : "</style>");
    }

    // A link as most pages write them.
    std::string PlainLink() {
        static constexpr std::array<std::string_view, 6> kLinks = {
            "<a href=\"",        "<img src=\"",    "<link rel=x href=\"",
            "<td background=\"", "<script src=\"", "<img srcset=\""};
        const std::string_view link = Any(kLinks);
        std::string value =
            Value(link.find("srcset") != std::string_view::npos ? "srcset" : "href");
        std::erase(value, '"');
        return std::string(link) + value + "\">";
    }

    void AppendToken(std::string& page) {
        if (Below(5) == 0) {
            page += PlainLink();
            return;
        }
        switch (Below(20)) {
            case 0:
            case 1:
            case 2:
            case 3:
            case 4:
                page += StartTag();
                break;
            case 5:
                page += EndTag();
                break;
            case 6:
                page += Comment();
                break;
            case 7:
                page += Declaration();
                break;
            case 8:
            case 9:
                page += TextElement();
                break;
            case 10:
            case 11:
                page += Foreign();
                break;
            case 12:
            case 13:
                page += AnchorTag();
                break;
            case 14:
                page += Refresh();
                break;
            case 15:
                page += Styled();
                break;
            default:
                page += Text();
                break;
        }
    }
};

}  // namespace zarvelingtop
