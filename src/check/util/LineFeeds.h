#pragma once

#include <cstdint>

namespace zarvelingtop {

// The LFs in [from, to). Counted 64 bytes at a time into a byte, the loop is one the compiler
// turns into vector instructions.
inline std::uint64_t CountLineFeeds(const char* from, const char* to) {
    constexpr int kBlock = 64;
    std::uint64_t feeds = 0;
    for (; to - from >= kBlock; from += kBlock) {
        std::uint8_t inBlock = 0;
        for (int at = 0; at < kBlock; ++at) {
            inBlock = static_cast<std::uint8_t>(inBlock + (from[at] == '\n' ? 1 : 0));
        }
        feeds += inBlock;
    }
    for (; from < to; ++from) {
        feeds += *from == '\n' ? 1 : 0;
    }
    return feeds;
}

}  // namespace zarvelingtop
