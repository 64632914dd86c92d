#pragma once

#include <cstddef>
#include <cstdint>

namespace zarvelingtop::bench {

// A fixed-seed number stream (splitmix64) that gives the same numbers with every compiler and
// standard library; the standard distributions do not promise that, and the corpus must come out
// byte for byte the same on every run.
class CorpusRandom {
  public:
    explicit CorpusRandom(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number from 0 up to but not including bound; the slight bias of the remainder is of no
    // account for test text.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

    bool Percent(unsigned chance) { return Below(100) < chance; }

  private:
    std::uint64_t state_;
};

}  // namespace zarvelingtop::bench
