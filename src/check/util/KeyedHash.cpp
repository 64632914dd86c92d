/*
 * Computes SipHash-2-4 of a text, in 64 or 128 bits, under one key per process or a key given by
 * the caller. The public functions without a key fetch the process's key and pass it to those with
 * one, which run a SipHash object from start to finish. BoundedKey builds on the wide hash to
 * replace long texts by short keys.
 */
#include "util/KeyedHash.h"

#include <bit>
#include <cstring>
#include <random>

namespace zarvelingtop {

namespace {

struct Key {
    std::uint64_t k0;
    std::uint64_t k1;
};

// Drawn on the first call and the same from then on; the initialisation of a local static is safe
// when several threads come first together. Hashes from two processes can't be compared, as their
// keys differ.
const Key& TheKey() {
    static const Key key = [] {
        std::random_device random;
        const auto draw = [&random] {
            return (std::uint64_t{random()} << 32) ^ std::uint64_t{random()};
        };
        const std::uint64_t k0 = draw();
        return Key{k0, draw()};
    }();
    return key;
}

// One object hashes one text: Take once, then Finish, then FinishAgain if the hash is wide.
class SipHash {
  public:
    SipHash(const Key& key, bool wide)
        : v0_(key.k0 ^ 0x736f6d6570736575u),
          v1_(key.k1 ^ 0x646f72616e646f6du ^ (wide ? 0xeeu : 0u)),
          v2_(key.k0 ^ 0x6c7967656e657261u),
          v3_(key.k1 ^ 0x7465646279746573u) {}

    void Take(std::string_view bytes) {
        const char* at = bytes.data();
        std::size_t left = bytes.size();
        for (; left >= 8; at += 8, left -= 8) {
            Compress(Word(at, 8));
        }
        // The last word holds the 0 to 7 bytes left over, with the length modulo 256 in its top
        // byte. A text of 11 bytes gives one full word, then a word of 3 bytes with 11 on top; one
        // of 8 bytes gives a full word, then the length alone.
        Compress(Word(at, left) | (std::uint64_t{bytes.size() & 0xFFu} << 56));
    }

    std::uint64_t Finish(std::uint8_t mark) {
        v2_ ^= mark;
        for (int round = 0; round < 4; ++round) {
            Round();
        }
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

    // The second half of a wide hash, after the first.
    std::uint64_t FinishAgain() {
        // Goes on from the state that Finish left, so the order of the two calls matters.
        v1_ ^= 0xdd;
        for (int round = 0; round < 4; ++round) {
            Round();
        }
        return v0_ ^ v1_ ^ v2_ ^ v3_;
    }

  private:
    // Little-endian, as the algorithm reads its words.
    static std::uint64_t Word(const char* at, std::size_t size) {
        // Zeros fill up a short tail. Building from the last byte down gives the same word on any
        // processor: the bytes 01 02 become 0x0201.
        unsigned char bytes[8] = {};
        std::memcpy(bytes, at, size);
        std::uint64_t word = 0;
        for (int i = 7; i >= 0; --i) {
            word = (word << 8) | bytes[i];
        }
        return word;
    }

    void Compress(std::uint64_t word) {
        v3_ ^= word;
        Round();
        Round();
        v0_ ^= word;
    }

    void Round() {
        v0_ += v1_;
        v1_ = std::rotl(v1_, 13);
        v1_ ^= v0_;
        v0_ = std::rotl(v0_, 32);
        v2_ += v3_;
        v3_ = std::rotl(v3_, 16);
        v3_ ^= v2_;
        v0_ += v3_;
        v3_ = std::rotl(v3_, 21);
        v3_ ^= v0_;
        v2_ += v1_;
        v1_ = std::rotl(v1_, 17);
        v1_ ^= v2_;
        v2_ = std::rotl(v2_, 32);
    }

    std::uint64_t v0_;
    std::uint64_t v1_;
    std::uint64_t v2_;
    std::uint64_t v3_;
};

}  // namespace

std::uint64_t KeyedHash::Of(std::string_view bytes) {
    return Of(bytes, TheKey().k0, TheKey().k1);
}

KeyedHash::Wide KeyedHash::WideOf(std::string_view bytes) {
    return WideOf(bytes, TheKey().k0, TheKey().k1);
}

std::string_view KeyedHash::BoundedKey(std::string_view text, std::size_t wholeBytes,
                                       std::string& longKey) {
    if (text.size() <= wholeBytes) {
        return text;
    }
    const Wide hash = WideOf(text);
    const std::uint64_t length = text.size();
    // As whole texts hold no NUL, this first byte keeps a long text's key from equalling a short
    // text. The result views longKey, so it lasts only until longKey changes.
    longKey.assign(1, '\0');
    longKey.append(reinterpret_cast<const char*>(&hash), sizeof hash);
    longKey.append(reinterpret_cast<const char*>(&length), sizeof length);
    return longKey;
}

std::uint64_t KeyedHash::Of(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) {
    SipHash hash({k0, k1}, false);
    hash.Take(bytes);
    return hash.Finish(0xff);
}

KeyedHash::Wide KeyedHash::WideOf(std::string_view bytes, std::uint64_t k0, std::uint64_t k1) {
    SipHash hash({k0, k1}, true);
    hash.Take(bytes);
    // Stored first, because FinishAgain changes the state that this half is read from.
    const std::uint64_t low = hash.Finish(0xee);
    return {low, hash.FinishAgain()};
}

}  // namespace zarvelingtop
