/*
 * Checks a keyed hash in its 64-bit and its two-part wide form. With a key passed in, results must
 * equal published values; without one, the process's own key is used, so only equality and
 * difference can be tested.
 */
#include "util/KeyedHash.h"

#include <gtest/gtest.h>

#include <string>

namespace zarvelingtop {
namespace {

// The message 00 01 .. (size - 1).
std::string Counting(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        // The cast keeps the low byte, so the count would start again at 00 after 256 bytes; the
        // sizes used here stay below that.
        bytes += static_cast<char>(i);
    }
    return bytes;
}

// The published vectors: key 00 01 .. 0f, message 00 01 .. (n - 1), each output's bytes
// little-endian.
TEST(KeyedHash, GivesTheAlgorithmsPublishedVectors) {
    // The key's bytes as two little-endian halves: 00 is the lowest byte of k0, and 08 the lowest
    // of k1.
    constexpr std::uint64_t k0 = 0x0706050403020100u;
    constexpr std::uint64_t k1 = 0x0F0E0D0C0B0A0908u;
    const struct {
        std::size_t size;
        std::uint64_t hash;
    } narrow[] = {
        {0, 0x726FDB47DD0E0E31u},  {1, 0x74F839C593DC67FDu}, {2, 0x0D6C8009D9A94F5Au},
        {3, 0x85676696D7FB7E2Du},  {4, 0xCF2794E0277187B7u}, {5, 0x18765564CD99A68Du},
        {6, 0xCBC9466E58FEE3CEu},  {7, 0xAB0200F58B01D137u}, {15, 0xA129CA6149BE45E5u},
        {63, 0x958A324CEB064572u},
    };
    for (const auto& vector : narrow) {
        EXPECT_EQ(KeyedHash::Of(Counting(vector.size), k0, k1), vector.hash) << vector.size;
    }
    const struct {
        std::size_t size;
        // Not the narrow hash with more bits added: for the empty message neither half equals the
        // narrow value.
        KeyedHash::Wide hash;
    } wide[] = {
        {0, {0xE6A825BA047F81A3u, 0x930255C71472F66Du}},
        {1, {0x44AF996BD8C187DAu, 0x45FC229B11597634u}},
        {2, {0xC75DA4A48D227781u, 0xE4FF0AF6DE8BA3FCu}},
    };
    for (const auto& vector : wide) {
        EXPECT_EQ(KeyedHash::WideOf(Counting(vector.size), k0, k1), vector.hash) << vector.size;
    }
}

// The process's own key is the same for every question, and no published one.
TEST(KeyedHash, UsesOneKeyOfItsOwn) {
    EXPECT_EQ(KeyedHash::Of("pagina.html#inleiding"), KeyedHash::Of("pagina.html#inleiding"));
    EXPECT_NE(KeyedHash::Of("pagina.html#inleiding"), KeyedHash::Of("pagina.html#Inleiding"));
    // The value expected above for an empty message under k0 and k1; getting it here would mean
    // that the default key is the published one.
    EXPECT_NE(KeyedHash::Of(""), 0x726FDB47DD0E0E31u);
    // Two separate strings, so the hash must depend on the bytes and not on where they are stored.
    EXPECT_EQ(KeyedHash::WideOf(std::string(1000, 'x')), KeyedHash::WideOf(std::string(1000, 'x')));
}

}  // namespace
}  // namespace zarvelingtop
