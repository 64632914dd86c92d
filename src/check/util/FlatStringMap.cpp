#include "util/FlatStringMap.h"

#include <bit>
#include <cstring>
#include <limits>
#include <utility>

namespace zarvelingtop {

namespace {
constexpr std::size_t kFirstSlots = 64;
}  // namespace

std::uint8_t* FlatStringMap::Find(std::string_view key) {
    return const_cast<std::uint8_t*>(std::as_const(*this).Find(key));
}

const std::uint8_t* FlatStringMap::Find(std::string_view key) const {
    if (slots_.empty()) {
        return nullptr;
    }
    Probe probe;
    ProbeFor(key, probe);
    const std::uint32_t place = slots_[SlotOf(probe)].place;
    return place == 0 ? nullptr : reinterpret_cast<const std::uint8_t*>(&keys_[place - 1]);
}

bool FlatStringMap::Contains(std::string_view key) const {
    if (slots_.empty()) {
        return false;
    }
    Probe probe;
    ProbeFor(key, probe);
    return slots_[SlotOf(probe)].place != 0;
}

bool FlatStringMap::Insert(std::string_view key, std::uint8_t value) {
    if (std::uint64_t{key.size()} > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    Probe probe;
    ProbeFor(key, probe);
    const std::size_t place = keys_.size() + 1;
    if (place + kLengthSize + probe.stored.size() > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    // At most half the slots full: probes stay short, and a miss ends at an empty slot soon.
    if ((size_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    Slot& slot = slots_[SlotOf(probe)];
    const auto length = static_cast<std::uint32_t>(key.size());
    // One growth of the block for the three parts: each insert of its own cost more than the
    // copies.
    keys_.resize(place + kLengthSize + probe.stored.size());
    char* const stored = keys_.data() + place - 1;
    stored[0] = static_cast<char>(value);
    std::memcpy(stored + 1, &length, kLengthSize);
    std::memcpy(stored + 1 + kLengthSize, probe.stored.data(), probe.stored.size());
    slot = {static_cast<std::uint32_t>(place), probe.hash};
    ++size_;
    return true;
}

void FlatStringMap::ProbeFor(std::string_view key, Probe& probe) {
    probe.length = key.size();
    if (key.size() <= kWholeKeyBytes) {
        probe.stored = key;
        probe.hash = HashOf(key);
        return;
    }
    probe.wide = KeyedHash::WideOf(key);
    probe.stored = {reinterpret_cast<const char*>(&probe.wide), sizeof probe.wide};
    probe.hash = static_cast<std::uint32_t>(probe.wide.low >> 32);
}

std::uint32_t FlatStringMap::HashOf(std::string_view key) {
    // Eight bytes a step, each step one multiplication: a byte-at-a-time hash spent more time on
    // the run's paths than the probes did. The last steps mix the high bits into the low ones,
    // which pick the slot.
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size() * kOdd;
    const char* at = key.data();
    std::size_t left = key.size();
    for (; left >= sizeof(std::uint64_t);
         at += sizeof(std::uint64_t), left -= sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, sizeof word);
        hash = (std::rotl(hash, 23) ^ word) * kOdd;
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, left);
        hash = (std::rotl(hash, 23) ^ word) * kOdd;
    }
    hash ^= hash >> 32;
    hash *= kOdd;
    return static_cast<std::uint32_t>(hash >> 32);
}

std::uint32_t FlatStringMap::LengthAt(std::uint32_t place) const {
    std::uint32_t length = 0;
    std::memcpy(&length, keys_.data() + place, kLengthSize);  // just past the key's byte
    return length;
}

std::string_view FlatStringMap::StoredAt(std::uint32_t place) const {
    const std::uint32_t length = LengthAt(place);
    return {keys_.data() + place + kLengthSize,
            length <= kWholeKeyBytes ? length : sizeof(KeyedHash::Wide)};
}

// The slot that holds the key probed, or the empty slot where it would go.
std::size_t FlatStringMap::SlotOf(const Probe& probe) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = probe.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.place == 0 || (slot.hash == probe.hash && LengthAt(slot.place) == probe.length &&
                                StoredAt(slot.place) == probe.stored)) {
            return i;
        }
    }
}

void FlatStringMap::Grow() {
    std::vector<Slot> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& slot : old) {
        if (slot.place != 0) {
            std::size_t i = slot.hash & mask;
            while (slots_[i].place != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = slot;
        }
    }
}

}  // namespace zarvelingtop
