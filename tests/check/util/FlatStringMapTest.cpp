#include "util/FlatStringMap.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace zarvelingtop {
namespace {

// The map agrees with a standard map on every key, through many growths, for keys that differ
// in one byte, share long prefixes, are empty, or hold NULs.
TEST(FlatStringMap, FindsWhatWasStoredAndNothingElse) {
    FlatStringMap map;
    std::unordered_map<std::string, std::uint8_t> expected;
    std::vector<std::string> keys = {"", std::string("a\0b", 3), std::string("a\0c", 3), "a"};
    for (int i = 0; i < 5000; ++i) {
        keys.push_back("page" + std::to_string(i) + ".htm");
        keys.push_back(std::string(300, 'x') + std::to_string(i));
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        ASSERT_EQ(map.Find(keys[i]), nullptr) << keys[i];
        ASSERT_TRUE(map.Insert(keys[i], static_cast<std::uint8_t>(i % 251)));
        expected[keys[i]] = static_cast<std::uint8_t>(i % 251);
    }
    EXPECT_EQ(map.size(), keys.size());
    for (const auto& [key, value] : expected) {
        const std::uint8_t* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
        EXPECT_TRUE(map.Contains(key));
    }
    for (const std::string& absent :
         std::vector<std::string>{"page5000.htm", "b", std::string("a\0", 2), "page1.ht"}) {
        EXPECT_EQ(map.Find(absent), nullptr) << absent;
        EXPECT_FALSE(map.Contains(absent));
    }
}

TEST(FlatStringMap, StoredBytesCanBeChangedInPlaceAndKeysVisitedInOrder) {
    FlatStringMap map;
    map.Insert("one", 1);
    map.Insert("two", 2);
    *map.Find("one") = 7;
    EXPECT_EQ(*map.Find("one"), 7);
    std::vector<std::string> seen;
    map.ForEachKey([&](std::string_view key) {
        seen.emplace_back(key);
        return true;
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"one", "two"}));
}

}  // namespace
}  // namespace zarvelingtop
