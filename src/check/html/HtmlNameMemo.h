#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "html/HtmlName.h"

namespace zarvelingtop {

// Remembers names of up to kLongest bytes, a few dozen at most, and tells whether a name as
// written in a page is one of them, in a handful of instructions: the name's bytes, lowered, are
// one word, which picks one slot of a small table. A name that lands in a taken slot takes it
// over, so a name added may be forgotten, never one not added found.
class HtmlNameMemo {
    static constexpr std::size_t kSlotBits = 6;

  public:
    static constexpr std::size_t kLongest = sizeof(std::uint64_t);
    // A user may keep something of each name in an array of this many, at the name's slot.
    static constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;
    static constexpr std::size_t kNoSlot = kSlotCount;

    // Whether the size bytes from name on (1 to kLongest of them, no NUL among them) are, in any
    // case, a name added. kLongest bytes from name on must be readable.
    bool Has(const char* name, std::size_t size) const {
        return SlotHolding(name, size) != kNoSlot;
    }

    // The slot of the name, as Has finds it, or kNoSlot.
    std::size_t SlotHolding(const char* name, std::size_t size) const {
        std::uint64_t word;
        std::memcpy(&word, name, sizeof(word));
        const std::uint64_t key = Lowered(word & FirstBytes(size));
        const std::size_t slot = SlotOf(key);
        return slots_[slot] == key ? slot : kNoSlot;
    }

    // Remembers name (lowered as HtmlName keeps it), unless it is cut or too long, and answers
    // its slot, or kNoSlot.
    std::size_t Add(const HtmlName& name) {
        const std::string_view bytes = name.View();
        if (name.IsCut() || bytes.empty() || bytes.size() > kLongest) {
            return kNoSlot;
        }
        std::uint64_t key = 0;
        std::memcpy(&key, bytes.data(), bytes.size());
        const std::size_t slot = SlotOf(key);
        slots_[slot] = key;
        return slot;
    }

  private:
    // The mask that keeps of a word the size bytes that come first in memory.
    static std::uint64_t FirstBytes(std::size_t size) {
        const std::uint64_t ones = ~std::uint64_t{0};
        const std::size_t unused = 8 * (kLongest - size);
        if constexpr (std::endian::native == std::endian::little) {
            return ones >> unused;
        } else {
            return ones << unused;
        }
    }

    // Each byte A to Z of word made a to z, and no other byte changed, eight at a time.
    static std::uint64_t Lowered(std::uint64_t word) {
        constexpr std::uint64_t kEach = 0x0101010101010101;
        const std::uint64_t low7 = word & (0x7F * kEach);
        const std::uint64_t fromA = low7 + (0x80 - 'A') * kEach;      // high bit: at least "A"
        const std::uint64_t pastZ = low7 + (0x80 - 'Z' - 1) * kEach;  // high bit: past "Z"
        const std::uint64_t upper = (fromA ^ pastZ) & ~word & (0x80 * kEach);
        return word | (upper >> 2);
    }

    static std::size_t SlotOf(std::uint64_t key) {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15) >> (64 - kSlotBits));
    }

    // 0 for a free slot: no name is eight NUL bytes.
    std::array<std::uint64_t, kSlotCount> slots_{};
};

}  // namespace zarvelingtop
