#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// What the generators of random pages and stylesheets draw with: one generator from a fixed
// seed, so that a failure comes back on every run.
class RandomText {
  public:
    explicit RandomText(std::uint32_t seed) : random_(seed) {}

    // Sizes of the pieces in which a text of size bytes is handed over; they add up to size.
    std::vector<std::size_t> Pieces(std::size_t size) {
        const std::size_t largest = std::array<std::size_t, 4>{1, 3, 17, 300}[Below(4)];
        std::vector<std::size_t> pieces;
        for (std::size_t given = 0; given < size;) {
            pieces.push_back(std::min(1 + Below(largest), size - given));
            given += pieces.back();
        }
        return pieces;
    }

  protected:
    std::size_t Below(std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random_);
    }

    template <typename List>
    std::string_view Any(const List& list) {
        return list[Below(list.size())];
    }

    // One text in four has one to three bytes dropped from it or put into it.
    void Damage(std::string& text) {
        for (std::size_t damage = Below(4) == 0 ? 1 + Below(3) : 0; damage > 0 && !text.empty();
             --damage) {
            const std::size_t at = Below(text.size());
            if (Below(2) == 0) {
                text.erase(at, 1);
            } else {
                text.insert(at, 1, static_cast<char>(Below(256)));
            }
        }
    }

  private:
    std::mt19937 random_;
};

}  // namespace zarvelingtop
