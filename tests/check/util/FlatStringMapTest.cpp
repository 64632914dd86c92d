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

// A key past kWholeKeyBytes takes a bounded room, however long: 64 distinct keys of a MiB each
// take less than a MiB in all, each is found, and none that differs from it in a byte, in its
// length or only past its first bytes. Only keys kept whole are visited.
TEST(FlatStringMap, AKeyTakesABoundedRoomHoweverLongItIs) {
    FlatStringMap map;
    const auto keyNumber = [](int i) {
        std::string key(1024 * 1024, 'v');
        key.replace(key.size() / 2, 4, std::to_string(1000 + i));
        return key;
    };
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(map.Insert(keyNumber(i), static_cast<std::uint8_t>(i)));
    }
    const std::string edge(FlatStringMap::kWholeKeyBytes, 'e');
    map.Insert(edge, 100);
    map.Insert(edge + "e", 101);
    EXPECT_LT(map.memoryBytes(), 1024u * 1024);
    for (int i = 0; i < 64; ++i) {
        const std::uint8_t* found = map.Find(keyNumber(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
    std::string longer = keyNumber(3) + "v";
    std::string changed = keyNumber(3);
    changed.back() = 'w';
    for (const std::string& absent : {keyNumber(64), longer, changed, longer.substr(2)}) {
        EXPECT_FALSE(map.Contains(absent));
    }
    EXPECT_EQ(*map.Find(edge), 100);
    EXPECT_EQ(*map.Find(edge + "e"), 101);
    EXPECT_FALSE(map.Contains(edge + "f"));
    std::vector<std::string> seen;
    map.ForEachKey([&](std::string_view key) {
        seen.emplace_back(key);
        return true;
    });
    EXPECT_EQ(seen, std::vector<std::string>{edge});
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
