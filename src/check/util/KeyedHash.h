#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvelingtop {

// A hash of bytes under a key that the process draws at random when it first needs one
// (SipHash-2-4): without the key, which never leaves the process, no one can make two texts of
// the same hash, nor a text of a given hash, by design rather than by luck. For what reads back
// what the run itself wrote, and for keys that stand for texts too long to keep whole.
struct KeyedHash {
    // 64 bits of it.
    static std::uint64_t Of(std::string_view bytes);

    // 128 bits of it: two texts of the same length and the same wide hash are taken for the same.
    struct Wide {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        friend bool operator==(const Wide&, const Wide&) = default;
    };
    static Wide WideOf(std::string_view bytes);

    // A key of bounded size for a text that holds no NUL byte, so that a map of such texts keeps a
    // bounded room for each: the text itself up to wholeBytes, a longer one as a NUL, its wide
    // hash and its length (25 bytes, written into longKey).
    static std::string_view BoundedKey(std::string_view text, std::size_t wholeBytes,
                                       std::string& longKey);

    // Under a key given (k0 its first eight bytes, little-endian), as the algorithm's published
    // test vectors are. Only the tests need them.
    static std::uint64_t Of(std::string_view bytes, std::uint64_t k0, std::uint64_t k1);
    static Wide WideOf(std::string_view bytes, std::uint64_t k0, std::uint64_t k1);
};

}  // namespace zarvelingtop
