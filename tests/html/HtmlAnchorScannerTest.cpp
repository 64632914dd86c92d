#include "read/HtmlAnchorScanner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Anchors = std::vector<std::string>;

Anchors AnchorsInPieces(std::string_view page, std::size_t pieceSize) {
    Anchors anchors;
    HtmlAnchorScanner scanner([&](std::string_view anchor) { anchors.emplace_back(anchor); });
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
    };
    for (const auto& c : cases) {
        for (const std::size_t pieceSize :
             {std::max<std::size_t>(c.page.size(), 1), std::size_t{1}, std::size_t{3}}) {
            EXPECT_EQ(AnchorsInPieces(c.page, pieceSize), c.anchors)
                << c.what << ", in pieces of " << pieceSize;
        }
    }
}

}  // namespace
}  // namespace zarvelingtop
