/*
 * Checks that FoundLinks gives back the links put into it, in their order but for the page's base.
 * Links are built with Link, put in with Add and read back with HandedOut. Both sides of each
 * comparison go through FoundLinkText, so links are compared as text.
 */
#include "records/FoundLinks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "FoundLinkText.h"

namespace zarvelingtop {
namespace {

using Texts = std::vector<std::string>;

Texts HandedOut(const FoundLinks& links) {
    Texts texts;
    links.HandOut([&](const FoundLink& link) { texts.push_back(FoundLinkText(link)); });
    return texts;
}

// The element and attribute come first here, but after both values in FoundLink; mixed up, they
// would still compile.
FoundLink Link(std::string_view element, std::string_view attribute, std::string_view written,
               std::string_view decoded, TextPlace place, bool ignored = false,
               LinkRole role = LinkRole::Plain) {
    return {written, decoded, element, attribute, place, ignored, role};
}

TEST(FoundLinks, KeepsEveryPartOfEveryLink) {
    const std::string longValue(100'000, 'x');
    const std::string longDecoded = longValue + "y";
    // Needs 41 bits: cut to 32, a line or column would come back as 0.
    const std::uint64_t far = std::uint64_t{1} << 40;
    // Lines repeat, leap from 3 to far and at the end fall from far + 1 to 2, so places must
    // survive large steps and steps back.
    const std::vector<FoundLink> links = {
        Link("a", "href", "a&amp;b.htm", "a&b.htm", {1, 10}),
        Link("img", "srcset", "x.png", "x.png", {1, 400}),
        Link("img", "src", "", "", {3, 1}),
        Link("a", "href", longValue, longDecoded, {3, 200'000}),
        Link("td", "background", "caf\xE9.gif", "caf\xE9.gif", {far, far}),
        Link("a", "href", "back.htm", "back.htm", {far + 1, 1}),
        Link("a", "href", "ignored.htm", "ignored.htm", {far + 1, 9}, true),
        Link("link", "href", "s.css", "s.css", {far + 1, 12}, false, LinkRole::Stylesheet),
        Link("link", "href", "t.css", "t.css", {far + 1, 15}, true, LinkRole::Stylesheet),
        Link("link", "href", "/c.htm", "/c.htm", {far + 1, 19}, false, LinkRole::Canonical),
        Link("a", "href", "next.htm", "next.htm", {far + 1, 30}),
        Link("", "href", "plain.htm", "plain.htm", {2, 3}),  // the plain rule's: no element
    };
    FoundLinks kept;
    Texts expected;
    for (const FoundLink& link : links) {
        kept.Add(link);
        expected.push_back(FoundLinkText(link));
    }
    EXPECT_EQ(HandedOut(kept), expected);
    EXPECT_EQ(HandedOut(kept), expected);  // handing out leaves them kept

    kept.Clear();
    EXPECT_TRUE(kept.empty());
    EXPECT_EQ(HandedOut(kept), Texts{});
    // After Clear this link must come back alone, with its empty values and its own place, {3, 1}.
    kept.Add(links[2]);
    EXPECT_EQ(HandedOut(kept), Texts{FoundLinkText(links[2])});
}

// The page's base applies to every value of the page, so it goes first; only the first counts.
TEST(FoundLinks, HandsOutTheFirstBaseFirstAndNoOtherBase) {
    const FoundLink before = Link("link", "href", "style.css", "style.css", {2, 5});
    const FoundLink base = Link("base", "href", "sub/", "sub/", {4, 12});
    const FoundLink after = Link("a", "href", "page.htm", "page.htm", {9, 3});
    const FoundLink secondBase = Link("base", "href", "other/", "other/", {10, 7});
    const FoundLink last = Link("img", "src", "x.gif", "x.gif", {11, 1});
    FoundLinks kept;
    for (const FoundLink& link : {before, base, after, secondBase, last}) {
        kept.Add(link);
    }
    EXPECT_EQ(HandedOut(kept), (Texts{FoundLinkText(base), FoundLinkText(before),
                                      FoundLinkText(after), FoundLinkText(last)}));
}

}  // namespace
}  // namespace zarvelingtop
