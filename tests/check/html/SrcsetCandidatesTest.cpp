/*
 * Checks how ParseSrcset splits a srcset into candidates and which of them it drops for their
 * descriptors. The tests go through UrlsOf, which cuts each candidate's URL out of the text by its
 * start and size. Descriptors are not compared themselves: a bad one shows by its URL missing from
 * the result.
 */
#include "html/SrcsetCandidates.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

using Urls = std::vector<std::string>;

Urls UrlsOf(std::string_view srcset) {
    // A candidate stands in the list beforehand, and no test expects it: ParseSrcset must replace
    // what the list holds. Left in for an empty srcset, its start of 7 would make substr throw.
    std::vector<SrcsetCandidate> candidates{{7, 7}};
    ParseSrcset(srcset, candidates);
    Urls urls;
    for (const SrcsetCandidate& candidate : candidates) {
        urls.emplace_back(srcset.substr(candidate.start, candidate.size));
    }
    return urls;
}

TEST(SrcsetCandidates, SplitsCandidatesAsTheStandardDoes) {
    EXPECT_EQ(UrlsOf("a.png"), (Urls{"a.png"}));
    EXPECT_EQ(UrlsOf("a.png 1x, b.png 2x"), (Urls{"a.png", "b.png"}));
    // Tab, line feed and form feed part the text as a space does.
    EXPECT_EQ(UrlsOf(" ,\t, a.png 100w ,\nb.png\f200w ,"), (Urls{"a.png", "b.png"}));
    // A comma ends a URL only where a blank follows it; trailing commas are not the URL's.
    EXPECT_EQ(UrlsOf("a.png,b.png"), (Urls{"a.png,b.png"}));
    EXPECT_EQ(UrlsOf("a.png,, b.png"), (Urls{"a.png", "b.png"}));
    EXPECT_EQ(UrlsOf("data:image/png;base64,iVBO 1x, b.png 2x"),
              (Urls{"data:image/png;base64,iVBO", "b.png"}));
    EXPECT_EQ(UrlsOf("a.png 1x,b.png 2x"), (Urls{"a.png", "b.png"}));
    EXPECT_EQ(UrlsOf(""), Urls{});
    EXPECT_EQ(UrlsOf(" , ,"), Urls{});
}

TEST(SrcsetCandidates, DropsCandidatesWithInvalidDescriptors) {
    const struct {
        std::string_view descriptors;
        bool valid;
    } cases[] = {
        {"", true},         {"1x", true},
        {"1.5x", true},     {".5x", true},
        {"0x", true},       {"-0x", true},
        {"1e2x", true},     {"1E-2x", true},
        {"-1e-999x", true},  // rounds to zero, which is not below zero
        {"-1x", false},     {"-1e999x", false},
        {"1.x", false},     {"+1x", false},
        {"1X", false},      {"x", false},
        {"1x 2x", false},   {"100w", true},
        {"0w", false},      {"00w", false},
        {"1.5w", false},    {"100w 50h", true},
        {"50h 100w", true}, {"50h", false},
        {"100w 1x", false}, {"1x 50h", false},
        {"100w 0h", false}, {"100w 50h 60h", false},
        {"foo", false},     {"(1x)", false},
    };
    for (const auto& [descriptors, valid] : cases) {
        // A valid b.png follows each row, so dropping a.png must not lose the next candidate: "1x
        // 2x" leaves b.png alone.
        EXPECT_EQ(UrlsOf("a.png " + std::string(descriptors) + ", b.png"),
                  valid ? (Urls{"a.png", "b.png"}) : (Urls{"b.png"}))
            << "descriptors: " << descriptors;
    }
}

TEST(SrcsetCandidates, KeepsCommasInsideParenthesesInTheDescriptors) {
    // Split at the comma inside the parentheses, this would give "y)" as a URL. Unclosed, as in
    // the next line, they run to the end of the text.
    EXPECT_EQ(UrlsOf("a.png 1x (x, y), b.png"), (Urls{"b.png"}));
    EXPECT_EQ(UrlsOf("a.png (x, y"), Urls{});
    EXPECT_EQ(UrlsOf("a.png 1x  ,b.png"), (Urls{"a.png", "b.png"}));
}

}  // namespace
}  // namespace zarvelingtop
