/*
 * Runs small HTML pages through both scanners and compares the anchors each hands to its sink with
 * the list written beside the page. One table drives the test: a helper, instantiated once for
 * each scanner type, feeds a page in pieces of a given size and collects what comes out. Every run
 * builds a scanner of its own, so nothing carries over from one case or piece size to the next.
 */
#include "html/HtmlAnchorScanner.h"
#include "html/HtmlLinkScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zarvelingtop {
namespace {

using Anchors = std::vector<std::string>;

// The anchors as the scanner of a page's anchors alone finds them, or the link scanner beside the
// links: both must find the same.
template <typename Scanner>
Anchors AnchorsInPieces(std::string_view page, std::size_t pieceSize) {
    Anchors anchors;
    // Copies the anchor into a string of its own, so the result does not depend on how long the
    // scanner keeps the bytes behind the view.
    const auto sink = [&](std::string_view anchor) { anchors.emplace_back(anchor); };
    // The branch not taken is discarded at compile time. With a plain if, the two return types
    // would clash in the lambda's deduced type.
    Scanner scanner = [&] {
        if constexpr (std::is_same_v<Scanner, HtmlLinkScanner>) {
            return HtmlLinkScanner([](const HtmlLink&) {}, sink);
        } else {
            return HtmlAnchorScanner(sink);
        }
    }();
    // A piece size of 0 would never advance. substr shortens the last piece to what is left of the
    // page.
    for (std::size_t at = 0; at < page.size(); at += pieceSize) {
        if (!scanner.Scan(page.substr(at, pieceSize))) {
            break;
        }
    }
    return anchors;
}

// What a fragment may name in each page, whole and in pieces of any size.
TEST(HtmlAnchorScanner, FindsTheIdOfEveryElementAndTheNameOfA) {
    const struct {
        const char* what;
        std::string_view page;
        // Compared in order and with repeats: "<a name=n id=i>" must give n before i, as the
        // attributes are written.
        Anchors anchors;
    } cases[] = {
        {"ids of any element, in page order",
         "<h1 id=inleiding>x</h1><p ID='b'><DIV class=c id = \"c d\"><br id=\"e\"/><br id=f/>",
         {"inleiding", "b", "c d", "e", "f/"}},  // an unquoted value takes the "/"
        {"the name of a, and of nothing else",
         "<a name=oud><div name=geen><map name=kaart>",
         {"oud"}},
        {"an a with both, as they stand", "<a name=n id=i><a id=j name=m>", {"n", "i", "j", "m"}},
        {"the first of two attributes of one name", "<p id=eerste id=tweede>", {"eerste"}},
        {"references decoded, bytes of another code page kept",
         "<p id=\"a&amp;b\"><p id=&eacute;t&eacute;><p id='caf\xE9'>",
         {"a&b", "\xC3\xA9t\xC3\xA9", "caf\xE9"}},
        {"an empty id names nothing", "<p id=\"\"><p id><a name=''>", {}},
        {"comments, scripts, styles and text hold no elements",
         "<!-- <p id=commentaar> --><script>x='<p id=script>'</script>"
         "<style>#p{} <p id=stijl></style><title><p id=titel></title>"
         "&lt;p id=ontsnapt&gt;<p id=echt>",
         {"echt"}},
        {"end tags have no anchors", "<p id=a></p id=b>", {"a"}},
        {"SVG and MathML elements have ids, their a no name",
         "<svg><g id=groep><a name=svgnaam id=svgid></a></svg><math id=wiskunde></math>",
         {"groep", "svgid", "wiskunde"}},
        {"a tag cut off by the end of the page is dropped", "<p id=heel><p id=half", {"heel"}},
        {"nothing after plaintext", "<p id=voor><plaintext><p id=na>", {"voor"}},
        {"link elements have them beside their links",
         "<a href=x.html id=i name=n><img src=a.png srcset='b.png 2x' id=beeld>"
         "<base href=/ id=basis><link rel=x href=s.css id=stijl><body background=b.png id=lijf>"
         "<svg><a href=s.svg id=svg name=geen></a></svg>",
         {"i", "n", "beeld", "basis", "stijl", "lijf", "svg"}},
        {"an id where a link value might be taken for one",
         "<a href=\"#doel\" name=\"\" id=\"&#x61;\"><area href=k.html name=kaart id=gebied>",
         {"a", "gebied"}},
    };
    for (const auto& c : cases) {
        // The whole page first, with at least 1 so that an empty page still gets a valid step.
        // Size 1 then cuts inside every tag, name and reference, and size 3 cuts "<p id=eerste"
        // into "<p ", "id=", "eer" and "ste".
        for (const std::size_t pieceSize :
             {std::max<std::size_t>(c.page.size(), 1), std::size_t{1}, std::size_t{3}}) {
            EXPECT_EQ(AnchorsInPieces<HtmlAnchorScanner>(c.page, pieceSize), c.anchors)
                << c.what << ", in pieces of " << pieceSize;
            EXPECT_EQ(AnchorsInPieces<HtmlLinkScanner>(c.page, pieceSize), c.anchors)
                << c.what << ", beside the links, in pieces of " << pieceSize;
        }
    }
}

}  // namespace
}  // namespace zarvelingtop
