#include "html/HtmlTokenizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Tags = std::vector<std::string>;

// Writes each start tag that ends as its element (with "svg:" or "math:" for foreign ones) and
// the values of its href, src and id attributes as written: `a href=x.htm`. Wanting no word of
// tags without values, it writes only those that have some, however it was told of the others.
class TagRecorder : public HtmlTokenizer::Sink {
  public:
    explicit TagRecorder(bool tagsWithoutValuesUntold = false) : untold_(tagsWithoutValuesUntold) {}

    Tags tags;

    HtmlTokenizer::Wanted StartTag(std::string_view element, HtmlSpace space) override {
        current_ = space == HtmlSpace::Svg ? "svg:" : space == HtmlSpace::MathMl ? "math:" : "";
        current_ += element;
        hasValues_ = false;
        return {kWanted, kWanted.size(), untold_};
    }
    void Value(std::size_t index, std::string_view raw, TextPlace) override {
        current_ += " ";
        current_ += kWanted[index];
        current_ += "=";
        current_ += raw;
        hasValues_ = true;
    }
    void TagEnd() override {
        if (hasValues_ || !untold_) {
            tags.push_back(current_);
        }
    }

  private:
    static constexpr std::array<std::string_view, 3> kWanted = {"href", "src", "id"};
    const bool untold_;
    std::string current_;
    bool hasValues_ = false;
};

Tags TagsInPieces(std::string_view page, std::size_t pieceSize,
                  bool tagsWithoutValuesUntold = false) {
    TagRecorder recorder(tagsWithoutValuesUntold);
    HtmlTokenizer tokenizer(recorder);
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        if (!tokenizer.Scan(page.substr(at, pieceSize))) {
            break;
        }
    }
    return recorder.tags;
}

// Whole, byte by byte and in small pieces the page must give the same tags: every state may be
// cut anywhere. Text after the page changes none of them, and gives the searches over plain
// markup, which need some bytes ahead, room to run, whole and cut.
void ExpectTags(std::string_view page, const Tags& expected) {
    for (const std::size_t pieceSize : {std::max<std::size_t>(page.size(), 1), std::size_t{1},
                                        std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
        EXPECT_EQ(TagsInPieces(page, pieceSize), expected)
            << "page: \"" << page << "\" in pieces of " << pieceSize;
    }
    const std::string followed = std::string(page) + std::string(40, ' ') + "text";
    for (const std::size_t pieceSize : {followed.size(), std::size_t{29}}) {
        EXPECT_EQ(TagsInPieces(followed, pieceSize), expected)
            << "page: \"" << page << "\" followed by text, in pieces of " << pieceSize;
    }
}

TEST(HtmlTokenizer, ReadsValuesInEveryQuotingWithBlanksAndAnyCase) {
    ExpectTags(R"(<a href="x.htm">)", {"a href=x.htm"});
    ExpectTags(R"(<a href='x.htm'>)", {"a href=x.htm"});
    ExpectTags(R"(<a href=x.htm>)", {"a href=x.htm"});
    ExpectTags("<a href = \"x.htm\" >", {"a href=x.htm"});
    ExpectTags("<a\nhref\t=\r\n'x.htm'\f>", {"a href=x.htm"});
    ExpectTags(R"(<A HrEf="X.htm" SRC=Y>)", {"a href=X.htm src=Y"});
    ExpectTags(R"(<a href="a>b" src='c"d' id=e"f'g=h<i`j>)",
               {"a href=a>b src=c\"d id=e\"f'g=h<i`j"});
    // An unquoted value runs to a blank or ">", a "/" included.
    ExpectTags("<a href=x.htm/>", {"a href=x.htm/"});
    ExpectTags(R"(<a href="x.htm"/>)", {"a href=x.htm"});
    ExpectTags(R"(<a/href="x.htm">)", {"a href=x.htm"});
    ExpectTags(R"(<a title="x" href="y">)", {"a href=y"});
}

TEST(HtmlTokenizer, GivesAttributesWithoutValueTheEmptyValue) {
    ExpectTags("<a href>", {"a href="});
    ExpectTags("<a href=>", {"a href="});
    ExpectTags("<a href id=x>", {"a href= id=x"});
    ExpectTags(R"(<a href="">)", {"a href="});
}

TEST(HtmlTokenizer, KeepsTheFirstOfTwoAttributesWithOneName) {
    ExpectTags(R"(<a href="1" HREF="2" href=3>)", {"a href=1"});
    ExpectTags(R"(<a href="1"href="2">)", {"a href=1"});
    ExpectTags(R"(<a href src="s" href="2">)", {"a href= src=s"});
}

TEST(HtmlTokenizer, TakesOnlyWholeNamesWithoutRegardToCase) {
    ExpectTags(R"(<a xhref="1" hrefx="2" data-src="3" h\0ref="4">)", {"a"});
    ExpectTags(R"(<a =href="1">)", {"a"});
    ExpectTags(std::string_view("<a h\0ref=1 href=2>", 18), {"a href=2"});
    ExpectTags(std::string_view("<a\0b href=1>", 12), {"a\xEF\xBF\xBD"
                                                       "b href=1"});
    // Names of any length cost no memory and match nothing they should not.
    ExpectTags("<a " + std::string(5000, 'h') + "ref=1 href=2>", {"a href=2"});
    ExpectTags("<a href" + std::string(40, 'x') + "=1>", {"a"});
    ExpectTags("<" + std::string(40, 'a') + " href=1>", {std::string(32, 'a') + " href=1"});
}

TEST(HtmlTokenizer, IgnoresEndTagsAndTheirAttributesAndDropsTagsCutOffByTheEnd) {
    ExpectTags(R"(</a href="x"><b>)", {"b"});
    ExpectTags(R"(</a href="x>y" id=z><b>)", {"b"});
    ExpectTags(R"(<b><a href="x")", {"b"});
    ExpectTags(R"(<b><a href="x)", {"b"});
    ExpectTags(R"(<b><a href=x)", {"b"});
    ExpectTags("<b><a", {"b"});
    ExpectTags("<b><a/", {"b"});
}

TEST(HtmlTokenizer, ReadsTextThatOnlyLooksLikeTags) {
    ExpectTags("a < b <3 <<a href=1> </> <>", {"a href=1"});
    ExpectTags("&lt;a href=\"no\"&gt; <a href=1>", {"a href=1"});
}

TEST(HtmlTokenizer, PassesOverCommentsInEveryForm) {
    ExpectTags(R"(<!-- <a href="no"> --><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!--><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!---><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!----><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!-- x --!><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!-- x ---><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!-- -- > <a href="no"> --!x <a href="no"> --><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!-- <!-- inner --><a href="yes"> -->)", {"a href=yes"});
    // "--!>" closes only after the opening "<!--": "<!--!>" is open still.
    ExpectTags(R"(<!--!><a href="no">--><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!-- <a href="no">)", {});
}

TEST(HtmlTokenizer, PassesOverBogusCommentsAndTheDoctype) {
    ExpectTags(R"(<?xml version="1.0"?><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!x <a href="no"> <a href="yes">)", {"a href=yes"});
    ExpectTags(R"(</ x <a href="no"> <a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!- <a href="no"> <a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!DOCTYPE html><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!doctype html PUBLIC "-//x>y" 'z'><a href="yes">)", {"a href=yes"});
    ExpectTags(R"(<!DOCTYP><a href="yes">)", {"a href=yes"});
}

TEST(HtmlTokenizer, OpensCdataSectionsOnlyInForeignContent) {
    // In HTML content "<![CDATA[" starts a bogus comment, which ends at the first ">".
    ExpectTags(R"(<![CDATA[ a > <a href="yes"> ]]>)", {"a href=yes"});
    ExpectTags(R"(<svg><![CDATA[ a > <a href="no"> ]]><a href="yes"></svg>)",
               {"svg:svg", "svg:a href=yes"});
    ExpectTags(R"(<math><![CDATA[ <a href="no"> ]]]></math><a href="yes">)",
               {"math:math", "a href=yes"});
    ExpectTags(R"(<svg></svg><![CDATA[ a > <a href="yes"> ]]>)", {"svg:svg", "a href=yes"});
    ExpectTags(R"(<svg/><![CDATA[ a > <a href="yes"> ]]>)", {"svg:svg", "a href=yes"});
    ExpectTags(R"(<svg><![cdata[ a > <a href="yes"> ]]>)", {"svg:svg", "svg:a href=yes"});
}

TEST(HtmlTokenizer, FindsNoTagsInTheTextOfRawTextAndRcdataElements) {
    for (const std::string name :
         {"style", "xmp", "iframe", "noembed", "noframes", "title", "textarea"}) {
        ExpectTags("<" + name + " id=1><a href=\"no\"><!-- </" + name + "><a href=\"yes\">",
                   {name + " id=1", "a href=yes"});
    }
    ExpectTags(R"(<title>a</tit</titlex><a href="no"></TITLE ><a href="yes">)",
               {"title", "a href=yes"});
    ExpectTags(R"(<style></style foo="</style><a href='no'>"><a href="yes">)",
               {"style", "a href=yes"});
    ExpectTags(R"(<textarea></textarea/><a href="yes">)", {"textarea", "a href=yes"});
    ExpectTags(R"(<style><a href="no">)", {"style"});
    // A reader without scripts reads noscript's content as markup.
    ExpectTags(R"(<noscript><a href="yes"></noscript><a href="yes">)",
               {"noscript", "a href=yes", "a href=yes"});
}

// Hands the text of the raw-text elements it asks for, as one text with the place of its first
// byte: "style[a{}]@1:8".
class TextRecorder : public HtmlTokenizer::Sink {
  public:
    Tags texts;

    HtmlTokenizer::Wanted StartTag(std::string_view element, HtmlSpace) override {
        element_ = element;
        return {{}, 0, false, element == "style" || element == "title"};
    }
    void Value(std::size_t, std::string_view, TextPlace) override {}
    void TagEnd() override {}
    void Text(std::string_view bytes, TextPlace place) override {
        if (text_.empty()) {
            place_ = place;
        }
        EXPECT_FALSE(bytes.empty());
        text_ += bytes;
    }
    void TextEnd() override {
        texts.push_back(element_ + "[" + text_ + "]@" + std::to_string(place_.line) + ":" +
                        std::to_string(place_.column));
        text_.clear();
    }

  private:
    std::string element_;
    std::string text_;
    TextPlace place_;
};

// The text of a raw-text element, as a style element's, ends where its end tag begins, however
// the pieces cut them; what only looks like its end tag is text, and so is what the page's end
// cuts off. RCDATA (a title's) is not handed.
TEST(HtmlTokenizer, HandsTheTextOfRawTextElementsAskedFor) {
    const struct {
        std::string_view page;
        Tags texts;
    } cases[] = {
        {"<style>a { b: url(x) }</style><b>", {"style[a { b: url(x) }]@1:8"}},
        {"<style></sty</style x>", {"style[</sty]@1:8"}},
        {"<style>x</stylex>y</STYLE\t>", {"style[x</stylex>y]@1:8"}},
        {"<style>a<b</style/>", {"style[a<b]@1:8"}},
        {"<style></style>", {"style[]@1:1"}},
        {"<style>abc", {"style[abc]@1:8"}},
        {"<style>ab</sty", {"style[ab</sty]@1:8"}},
        {"<style>ab</style", {"style[ab</style]@1:8"}},
        {"<style>ab</style ", {"style[ab]@1:8"}},
        {"\n<style>\r\nx</style><style>y</style>", {"style[\r\nx]@2:8", "style[y]@3:17"}},
        {"<title>a</title><svg><style>b</style></svg>", {}},
    };
    for (const auto& c : cases) {
        for (const std::size_t pieceSize :
             {c.page.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7}}) {
            TextRecorder recorder;
            HtmlTokenizer tokenizer(recorder);
            for (std::size_t at = 0; at < c.page.size(); at += pieceSize) {
                tokenizer.Scan(c.page.substr(at, pieceSize));
            }
            tokenizer.Finish();
            EXPECT_EQ(recorder.texts, c.texts)
                << "page: \"" << c.page << "\" in pieces of " << pieceSize;
        }
    }
}

TEST(HtmlTokenizer, EndsScriptDataAsTheStandardSays) {
    ExpectTags(R"(<script><a href="no"></script><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script></script ><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script></SCRIPT><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script></scripts><a href="no"></script/><a href="yes">)",
               {"script", "a href=yes"});
    ExpectTags(R"(<script>if (a</b) x = "</scr" + "ipt>";</script><a href="yes">)",
               {"script", "a href=yes"});
    // Escaped script data: "<!--" ... "<script>" keeps the next "</script>" from ending it.
    ExpectTags(R"(<script><!--<script></script><a href="no"></script><a href="yes">)",
               {"script", "a href=yes"});
    ExpectTags(R"(<script><!--<script>--></script><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script><!--</script><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script><!-- x --> <script></script><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script><!--<scripts></script><a href="yes">)", {"script", "a href=yes"});
    // "</script" followed by anything but a blank, "/" or ">" ends no double escape.
    ExpectTags(R"(<script><!--<SCRIPT/><a href="no"></script--></script><a href="yes">)",
               {"script", "a href=yes"});
    ExpectTags(R"(<script><!--><script></script><a href="yes">)", {"script", "a href=yes"});
    ExpectTags(R"(<script/><a href="no"></script><a href="yes">)", {"script", "a href=yes"});
}

TEST(HtmlTokenizer, StopsAtPlaintextForGood) {
    TagRecorder recorder;
    HtmlTokenizer tokenizer(recorder);
    EXPECT_TRUE(tokenizer.Scan("<a href=1><p>"));
    EXPECT_FALSE(tokenizer.Scan("<PLAINTEXT><a href=2></plaintext>"));
    EXPECT_FALSE(tokenizer.Scan("<a href=3>"));
    EXPECT_EQ(recorder.tags, (Tags{"a href=1", "p", "plaintext"}));
}

TEST(HtmlTokenizer, SwitchesTextOnlyForHtmlElementsAsTheTreeBuilderDoes) {
    // In svg and math, script, style and title are elements like any other.
    ExpectTags(R"(<svg><script><a href="in"></script><title><a href=t></title></svg>)",
               {"svg:svg", "svg:script", "svg:a href=in", "svg:title", "a href=t"});
    ExpectTags(R"(<svg><style><![CDATA[ a > b ]]></style><a href="in"></svg>)",
               {"svg:svg", "svg:style", "svg:a href=in"});
    // Integration points hold HTML.
    ExpectTags(R"(<svg><foreignObject><script><a href="no"></script></foreignObject></svg>)",
               {"svg:svg", "svg:foreignobject", "script"});
    ExpectTags(R"(<math><mi><style><a href="no"></style></mi><mglyph/></math>)",
               {"math:math", "math:mi", "style", "math:mglyph"});
    ExpectTags(R"(<math><annotation-xml encoding="Text&#x2F;HTML"><script><a href=no></script>)",
               {"math:math", "math:annotation-xml", "script"});
    ExpectTags(R"(<math><annotation-xml encoding="mathml"><script><a href=in></script>)",
               {"math:math", "math:annotation-xml", "math:script", "math:a href=in"});
    ExpectTags(R"(<math><annotation-xml><svg><a href=in>)",
               {"math:math", "math:annotation-xml", "svg:svg", "svg:a href=in"});
    // Listed tags break out of foreign content; font only with color, face or size.
    ExpectTags(R"(<svg><g><p><script><a href="no"></script>)", {"svg:svg", "svg:g", "p", "script"});
    ExpectTags(R"(<svg><font color=red><script><a href="no"></script>)",
               {"svg:svg", "svg:font", "script"});
    ExpectTags(R"(<svg><font><script><a href="in"></script>)",
               {"svg:svg", "svg:font", "svg:script", "svg:a href=in"});
    ExpectTags(R"(<svg><g></p><script><a href="no"></script>)", {"svg:svg", "svg:g", "script"});
    // End tags close what they name; one that closes nothing open leaves foreign content.
    ExpectTags(R"(<svg><g><a></G><script><a href="in"></svg><script><a href="no">)",
               {"svg:svg", "svg:g", "svg:a", "svg:script", "svg:a href=in", "script"});
    ExpectTags(R"(<svg><g></div><script><a href="no">)", {"svg:svg", "svg:g", "script"});
    ExpectTags(R"(<svg><desc><b></b><![CDATA[ x > <a href="no"> ]]>)",
               {"svg:svg", "svg:desc", "b"});
    ExpectTags(R"(<svg/><script><a href="no"></script>)", {"svg:svg", "script"});
    ExpectTags(R"(<math><svg><a href="x"></math><image src=i>)",
               {"math:math", "math:svg", "math:a href=x", "img src=i"});
    ExpectTags(R"(<svg><image src=i>)", {"svg:svg", "svg:image src=i"});
}

// Asks only about a (href and id) and img (src): the tags of other elements change nothing, and
// the tokenizer passes over them, from the second of a name on, without asking.
class LinkRecorder : public HtmlTokenizer::Sink {
  public:
    Tags tags;

    HtmlTokenizer::Wanted StartTag(std::string_view element, HtmlSpace) override {
        current_ = element;
        if (element == "a") {
            return {kAnchor};
        }
        return {element == "img" ? std::span<const std::string_view>(kImage)
                                 : std::span<const std::string_view>()};
    }
    void Value(std::size_t index, std::string_view raw, TextPlace) override {
        current_ += " ";
        current_ += current_[0] == 'a' ? kAnchor[index] : kImage[index];
        current_ += "=";
        current_ += raw;
    }
    void TagEnd() override { tags.push_back(current_); }

  private:
    static constexpr std::array<std::string_view, 2> kAnchor = {"href", "id"};
    static constexpr std::array<std::string_view, 1> kImage = {"src"};
    std::string current_;
};

Tags LinkTagsInPieces(std::string_view page, std::size_t pieceSize) {
    LinkRecorder recorder;
    HtmlTokenizer tokenizer(recorder);
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        tokenizer.Scan(page.substr(at, pieceSize));
    }
    return recorder.tags;
}

// Byte by byte a page only meets the states; whole, in pieces and followed by text that lets the
// searches run, it meets the ways through plain markup too, which must end each tag where the
// states end it.
void ExpectLinkTags(std::string_view page, const Tags& expected) {
    EXPECT_EQ(LinkTagsInPieces(page, 1), expected) << "page: \"" << page << "\" byte by byte";
    const std::string followed = std::string(page) + std::string(40, ' ') + "text";
    for (const std::string_view text : {page, std::string_view(followed)}) {
        for (const std::size_t pieceSize : {text.size(), std::size_t{7}, std::size_t{29}}) {
            EXPECT_EQ(LinkTagsInPieces(text, pieceSize), expected)
                << "page: \"" << text << "\" in pieces of " << pieceSize;
        }
    }
}

// Tags of the forms that the ways through plain markup must end where the states end them; the
// "<a" after a ">" is a tag where that ">" ends the tag, and part of a name or value where not.
struct EarlyEndCase {
    std::string tag;
    bool aIsTag;
};

std::vector<EarlyEndCase> EarlyEndCases() {
    return {
        {R"(<div title=">"<a href=x>)", false},
        {R"(<div title='>'<a href=x>)", false},
        {R"(<div title=">'"<a href=x>)", false},
        {R"(<div title=a">"<a href=x>)", true},
        {R"(<div title= ">"<a href=x>)", false},
        {R"(<div title =">"<a href=x>)", false},
        {R"(<div title=">"class=">"<a href=x>)", false},
        {R"(<div =">"<a href=x>)", true},
        {R"(<div title==">"<a href=x>)", true},
        {R"(<div title=">"=">"<a href=x>)", true},
        {R"(<div a"b=">"<a href=x>)", false},
        {R"(<div a'b=">"<a href=x>)", false},
        {R"(<div "=">"<a href=x>)", false},
        {R"(<div/title=">"/<a href=x>)", false},
        {std::string("<div t") + '\0' + "\x01=\">\"<a href=x>", false},
        {"<DIV\tTitle\n=\n\">\"<a href=x>", false},
        {R"(<h2 id=">"<a href=x>)", false},
        {R"(<span-and-more-than-sixteen-bytes title=">"<a href=x>)", false},
        {R"(<div title=")" + std::string(100, '>') + R"(" class=")" + std::string(70, '>') +
             R"("<a href=x>)",
         false},
        {R"(</div title=">"<a href=x>)", false},
        {R"(</div =">"<a href=x>)", true},
        {R"(<div title=>"<a href=x>)", true},
    };
}

TEST(HtmlTokenizer, EndsTagsThatChangeNothingWhereTheStatesEndThem) {
    // Each tag twice, so that the second time its element is known to change nothing.
    for (const auto& [tag, aIsTag] : EarlyEndCases()) {
        const Tags once = aIsTag ? Tags{"a href=x"} : Tags{};
        Tags twice = once;
        twice.insert(twice.end(), once.begin(), once.end());
        twice.push_back("a href=y");
        ExpectLinkTags(tag + tag + "<a href=y>", twice);
    }
}

// An element that changes nothing but is asked about is read on the ways through plain markup
// too, from the second of its tags on: each tag must give what the states give, byte by byte.
TEST(HtmlTokenizer, ReadsTagsOfElementsAskedAboutAsTheStatesDo) {
    for (const auto& [tag, aIsTag] : EarlyEndCases()) {
        for (const std::string_view element : {"img", "IMAGE", "h2"}) {
            std::string asked = tag;
            for (std::size_t at = asked.find("div"); at != std::string::npos;
                 at = asked.find("div", at)) {
                asked.replace(at, 3, element);
            }
            for (const std::string& id : {std::string(), std::string(" id=\"i\" src='s'")}) {
                std::string page = asked;
                page.insert(page.find_first_of(" \t/=", 2), id);
                page += page + "<a href=y>";
                ExpectLinkTags(page, LinkTagsInPieces(page, 1));
                ExpectTags(page, TagsInPieces(page, 1));
                // Told of tags without values or not, those with values come the same.
                const std::string followed = page + std::string(40, ' ') + "text";
                for (const std::size_t pieceSize : {followed.size(), std::size_t{7}}) {
                    EXPECT_EQ(TagsInPieces(followed, pieceSize, true),
                              TagsInPieces(followed, 1, true))
                        << "page: \"" << followed << "\" in pieces of " << pieceSize;
                }
            }
        }
    }
}

TEST(HtmlTokenizer, ReadsThePlainAttributesOfTagsAskedAbout) {
    ExpectLinkTags(R"(<div><a download href="x" id=y><a href id='z'><a title="t"href="u">)",
                   {"a href=x id=y", "a href= id=z", "a href=u"});
    ExpectLinkTags(R"(<a HREF=x/><a href=>><a href="" id=""/><a ID=1 id=2 href=3 HREF=4>)",
                   {"a href=x/", "a href=", "a href= id=", "a id=1 href=3"});
    ExpectLinkTags(std::string("<a hr") + '\0' + "ef=x h\x01ref=y href" + '\0' + "=z href=w>",
                   {"a href=w"});
    ExpectLinkTags(R"(<img alt="<a href=no>" src="i.png" title='<img src=no>'>)",
                   {"img src=i.png"});
}

TEST(HtmlTokenizer, StillSwitchesTextAfterTagsItKnowsToChangeNothing) {
    ExpectLinkTags(R"(<p></p><title></title><p><title><a href=no></title><a href=yes>)",
                   {"a href=yes"});
    ExpectLinkTags(R"(<p></p><svg><p><script><a href=no></script><a href=yes>)", {"a href=yes"});
    ExpectLinkTags(R"(<b></b><svg><b></b><svg><script><a href=in></script>)", {"a href=in"});
}

TEST(HtmlTokenizer, KeepsNoMoreThanTheDepthLimitOfForeignElements) {
    std::string page = "<svg>";
    for (std::size_t depth = 0; depth < HtmlContentModel::kDepthLimit + 10; ++depth) {
        page += "<g>";
    }
    for (std::size_t depth = 0; depth < HtmlContentModel::kDepthLimit + 10; ++depth) {
        page += "</g>";
    }
    page += "<![CDATA[ > <a href=no> ]]><a href=in></svg><script><a href=no>";
    const Tags tags = TagsInPieces(page, page.size());
    ASSERT_GE(tags.size(), 2u);
    EXPECT_EQ(tags[tags.size() - 2], "svg:a href=in");
    EXPECT_EQ(tags.back(), "script");
}

}  // namespace
}  // namespace zarvelingtop
