/*
 * Checks which fragments mean the top of a page and which paths count as HTML pages, by spellings
 * just inside and just outside each rule.
 */
#include "target/FragmentRules.h"

#include <gtest/gtest.h>

namespace zarvelingtop {
namespace {

TEST(FragmentRules, TheEmptyFragmentAndTopNameThePagesTop) {
    for (const char* top : {"", "top", "TOP", "Top", "%74op", "%54%4F%50"}) {
        EXPECT_TRUE(FragmentNamesTop(top)) << top;
    }
    // Escapes are decoded once: "%2574op" becomes "%74op", not "top".
    for (const char* other :
         {"top ", " top", "tops", "to", "%74o", "%2574op", "t%6F%70x", "boven", "%74%6F%70%20"}) {
        EXPECT_FALSE(FragmentNamesTop(other)) << other;
    }
}

TEST(FragmentRules, OnlyHtmlPagesAreSearched) {
    for (const char* page :
         {"/s/a.htm", "/s/a.html", "/s/a.xhtml", "/s/A.HTML", "/s/b.HtM", "/s/.html"}) {
        EXPECT_TRUE(NamesHtmlPage(page)) << page;
    }
    // Only the last extension counts, so "a.html.gz" is out, and "ahtml" has no dot.
    for (const char* other : {"/s/a.png", "/s/a.pdf", "/s/a.html.gz", "/s/LICENSE", "/s/sub/",
                              "/s/a.shtml", "/s/ahtml", "/s/a.txt", ""}) {
        EXPECT_FALSE(NamesHtmlPage(other)) << other;
    }
}

}  // namespace
}  // namespace zarvelingtop
