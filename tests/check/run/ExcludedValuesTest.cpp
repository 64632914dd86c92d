#include "run/ExcludedValues.h"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace zarvelingtop {
namespace {

bool Excludes(const std::string& pattern, const std::string& value) {
    ExcludedValues excluded({pattern});
    return excluded.Excludes(value);
}

// Each pattern finds what ECMAScript's search finds, anywhere in the value: its anchors at the
// value's ends, its word boundaries, groups, classes, lazy repetitions and lookaheads included.
TEST(ExcludedValues, FindWhatARegularExpressionSearchFinds) {
    const std::vector<std::string> patterns = {
        "changelog",
        "^\\.\\./",
        "\\.html$",
        "^$",
        "x|^a",
        "(^|/)index\\.html",
        "\\bgone\\b",
        "\\Bone",
        "[^/]+\\.png",
        "(a|b)*c",
        "a.*?b",
        "^(?:https?:)?//",
        "(?=.*#)[^#]*\\.html",
        "(?!x)y",
        "a{2,3}$",
        "[\\s\\S]",
        "\\d+",
        ".",
        "\\.",
        "(a)(b)?c",
    };
    const std::vector<std::string> values = {
        "",
        "a",
        "../changelog.html",
        "docs/index.html",
        "index.html#x",
        "gone",
        "gone.html",
        "none",
        "img/x.png",
        "ababc",
        "a\nb",
        "//cdn/x.js",
        "https://x/",
        "xy",
        "aaaa",
        "caaa",
        "v1.2/",
        "p.html#top",
        "\n",
        "abc",
    };
    for (const std::string& pattern : patterns) {
        const std::regex reference(pattern, std::regex::ECMAScript);
        for (const std::string& value : values) {
            EXPECT_EQ(Excludes(pattern, value), std::regex_search(value, reference))
                << "pattern " << pattern << ", value " << testing::PrintToString(value);
        }
    }
}

// A long value, as an image inline in a data: URL is, is searched in one pass whatever the
// pattern repeats: a search that goes one call deeper for each character it takes would overflow
// the stack on it (and take its length squared), and one that tries each way a repetition may go
// would take a time that doubles with each character of a short one.
TEST(ExcludedValues, SearchALongValueWithoutOverflowingTheStack) {
    const std::string image = "data:image/png;base64," + std::string(1 << 16, 'A');
    const struct {
        std::string pattern;
        std::string value;
        bool excluded;
    } cases[] = {
        {"^data:", image, true},
        {"^data:.*=$", image, false},
        {"^data:.*=$", image + "=", true},
        {"A+B", image, false},
        {"A+B", image + "B", true},
        {"(A|B)*C", image, false},
        {"[^,]*$", image, true},
        {"\\.png$", image, false},
        {"gone\\.html", std::string(1 << 16, 'x') + "gone.html", true},
        {"(A|AA)*C", std::string(64, 'A'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Excludes(c.pattern, c.value), c.excluded) << c.pattern;
    }
}

// What could not be searched in one pass is refused as the patterns are read, before a run
// touches anything: a back-reference, which needs a search that may go back over the value,
// and a pattern too long to be read without a deep recursion of its own.
TEST(ExcludedValues, RefuseWhatCannotBeSearchedInOnePass) {
    const auto codeOf =
        [](const std::string& pattern) -> std::optional<std::regex_constants::error_type> {
        try {
            ExcludedValues excluded({pattern});
        } catch (const std::regex_error& error) {
            return error.code();
        }
        return std::nullopt;
    };
    EXPECT_EQ(codeOf("(a)\\1"), std::regex_constants::error_complexity);
    EXPECT_EQ(codeOf("("), std::regex_constants::error_paren);
    EXPECT_EQ(codeOf("a)|(b"), std::regex_constants::error_paren) << "no group made whole";
    EXPECT_EQ(codeOf(std::string(ExcludedValues::kLongestPattern + 1, 'a')),
              std::regex_constants::error_space);
    EXPECT_TRUE(Excludes(std::string(ExcludedValues::kLongestPattern - 1, '|') + 'b', "ab"));
}

}  // namespace
}  // namespace zarvelingtop
