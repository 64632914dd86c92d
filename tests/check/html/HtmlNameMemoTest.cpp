#include "html/HtmlNameMemo.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {
namespace {

HtmlName NameOf(std::string_view text) {
    HtmlName name;
    name.Append(text.data(), text.data() + text.size());
    return name;
}

// Has reads a word from the name on: the name is given inside a page that goes on.
bool Has(const HtmlNameMemo& memo, std::string_view name) {
    const std::string page = std::string(name) + " class=\"x\">";
    return memo.Has(page.data(), name.size());
}

TEST(HtmlNameMemo, FindsTheNamesAddedInAnyCaseAndNoOthers) {
    HtmlNameMemo memo;
    for (const std::string_view name : {"p", "li", "span", "h2", "x-y", "abcdefgh"}) {
        memo.Add(NameOf(name));
    }
    for (const std::string_view name :
         {"p", "P", "li", "Li", "SPAN", "h2", "H2", "X-Y", "abcdefgh", "ABCDEFGH"}) {
        EXPECT_TRUE(Has(memo, name)) << name;
    }
    // Only A to Z have a case: the bytes a bit apart from letters and digits are other names.
    for (const std::string_view name :
         {"a", "pp", "sp", "spa", "spans", "h", "h3", "x-", "x_y", "xmy", "\x50\x01", "abcdefg",
          "\xC0", "\xE0", "@", "`", "[", "{", "h\x12"}) {
        EXPECT_FALSE(Has(memo, name)) << name;
    }
}

TEST(HtmlNameMemo, LeavesOutNamesItCannotHold) {
    HtmlNameMemo memo;
    memo.Add(NameOf("abcdefghi"));  // longer than a word
    memo.Add(NameOf(""));
    HtmlName cut;
    for (int i = 0; i < 40; ++i) {
        cut.Append('a');
    }
    memo.Add(cut);
    EXPECT_FALSE(Has(memo, "abcdefgh"));
    EXPECT_FALSE(Has(memo, "aaaaaaaa"));
}

TEST(HtmlNameMemo, ForgetsAtWorstButNeverFindsANameNotAdded) {
    HtmlNameMemo memo;
    std::vector<std::string> added;
    for (int i = 0; i < 500; ++i) {
        added.push_back("n" + std::to_string(i));
        memo.Add(NameOf(added.back()));
    }
    EXPECT_TRUE(Has(memo, added.back()));
    for (int i = 500; i < 1000; ++i) {
        EXPECT_FALSE(Has(memo, "n" + std::to_string(i)));
    }
}

}  // namespace
}  // namespace zarvelingtop
