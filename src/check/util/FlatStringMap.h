#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "util/KeyedHash.h"

namespace zarvelingtop {

// A map from texts to one byte each, for the run's caches: a site can name a hundred thousand
// distinct values and files, and a node-based map spends about a hundred bytes on each. Here the
// keys lie one after the other in one block, each with its byte, and the table holds only their
// places and hashes (open addressing, linear probing): a probe looks at a key only when its hash
// matches, and growing the table hashes nothing again. Keys are never removed. The keys may take
// up to 4 GiB; beyond that the map keeps no more, and Insert says so.
//
// A key longer than kWholeKeyBytes is kept as its length and a keyed hash of 128 bits of it
// (KeyedHash::WideOf), so that every key takes a bounded room, and the map grows with the number of
// its keys, not their size (a page of a few values of a MiB each). Such a key is found by a key of
// the same length and the same hash, which nobody can make for another text without the process's
// own key.
class FlatStringMap {
  public:
    static constexpr std::size_t kWholeKeyBytes = 256;

    // The byte stored for key, or nullptr; valid until the next Insert.
    std::uint8_t* Find(std::string_view key);
    const std::uint8_t* Find(std::string_view key) const;

    // Stores key (not yet in the map) with value. Answers false, storing nothing, once the keys
    // have filled the map's 4 GiB.
    bool Insert(std::string_view key, std::uint8_t value);

    bool Contains(std::string_view key) const;

    // Calls visit(key) for every key kept whole in the order they were stored, while it answers
    // true.
    template <typename Visit>
    void ForEachKey(Visit visit) const {
        for (std::size_t at = 0; at < keys_.size();) {
            const auto place = static_cast<std::uint32_t>(at + 1);
            const std::string_view stored = StoredAt(place);
            if (LengthAt(place) <= kWholeKeyBytes && !visit(stored)) {
                return;
            }
            at += 1 + kLengthSize + stored.size();
        }
    }

    std::size_t size() const { return size_; }
    // The memory the map holds, to keep a bound on several of them.
    std::size_t memoryBytes() const { return keys_.capacity() + slots_.capacity() * sizeof(Slot); }

  private:
    static constexpr std::size_t kLengthSize = sizeof(std::uint32_t);

    struct Slot {
        std::uint32_t place = 0;  // where the key's byte stands in keys_, plus one; 0: empty
        std::uint32_t hash = 0;
    };

    // A key as it is looked for: the bytes stored for it (itself, or its keyed hash), and the
    // hash that places it.
    struct Probe {
        std::size_t length;
        std::string_view stored;
        std::uint32_t hash;
        KeyedHash::Wide wide;  // for a key not kept whole
    };

    static void ProbeFor(std::string_view key, Probe& probe);
    static std::uint32_t HashOf(std::string_view key);
    std::uint32_t LengthAt(std::uint32_t place) const;
    std::string_view StoredAt(std::uint32_t place) const;
    std::size_t SlotOf(const Probe& probe) const;
    void Grow();

    // Each key as its byte, its length (4 bytes) and its text (or, past kWholeKeyBytes, its keyed
    // hash).
    std::vector<char> keys_;
    std::vector<Slot> slots_;
    std::size_t size_ = 0;
};

}  // namespace zarvelingtop
