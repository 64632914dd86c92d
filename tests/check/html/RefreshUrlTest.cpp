/*
 * Checks which part of a refresh's content ParseRefreshUrl takes for the URL. Each row of the
 * table goes through UrlOf, which turns the start and size found back into text, so a wrong offset
 * shows as a wrong string. Rows with nullopt expect no URL at all, which the comparison keeps
 * apart from an empty one.
 */
#include "html/RefreshUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace zarvelingtop {
namespace {

std::optional<std::string> UrlOf(std::string_view content) {
    const std::optional<RefreshUrl> url = ParseRefreshUrl(content);
    if (!url) {
        return std::nullopt;
    }
    // The result is a place in content, so the URL is cut from the same view that was parsed: in
    // "5; url=a.htm" start 7 and size 5 give "a.htm".
    return std::string(content.substr(url->start, url->size));
}

TEST(RefreshUrl, FindsTheUrlAsTheStandardsStepsDo) {
    const struct {
        std::string_view content;
        std::optional<std::string> url;
    } cases[] = {
        {"5; url=next.htm", "next.htm"},
        {"5;url=next.htm", "next.htm"},
        {"5, URL = next.htm", "next.htm"},
        {" 0 ; Url='a b.htm' x", "a b.htm"},
        {"0; url=\"a.htm'b\"c", "a.htm'b"},
        {"0; url='a.htm", "a.htm"},
        {"0 next.htm", "next.htm"},
        {"0;next.htm", "next.htm"},
        {"0; 'next.htm'", "next.htm"},
        {".5; url=a.htm", "a.htm"},
        {"1.2.3; url=a.htm", "a.htm"},
        {"5; url=a.htm \t\n", "a.htm"},
        {"5; url=a.htm#part", "a.htm#part"},
        // Where "url=" breaks off, what stands after the time is the URL.
        {"5; urla.htm", "urla.htm"},
        {"5; ur=a.htm", "ur=a.htm"},
        {"5; url a.htm", "url a.htm"},
        {"5; u", "u"},
        // No refresh, or one of the page itself.
        {"5", std::nullopt},
        {"5;", std::nullopt},
        {"5 ; ", std::nullopt},
        {"5; url=", std::nullopt},
        {"5; url=''", std::nullopt},
        {"x; url=a.htm", std::nullopt},
        {"5x; url=a.htm", std::nullopt},
        {"-1; url=a.htm", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlOf(c.content), c.url) << "content: " << c.content;
    }
}

}  // namespace
}  // namespace zarvelingtop
