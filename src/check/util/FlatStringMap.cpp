#include "util/FlatStringMap.h"

#include <cstring>
#include <limits>

namespace zarvelingtop {

namespace {
constexpr std::size_t kFirstSlots = 64;
}  // namespace

std::uint8_t* FlatStringMap::Find(std::string_view key) {
    if (slots_.empty()) {
        return nullptr;
    }
    const std::uint32_t place = slots_[SlotOf(key)];
    return place == 0 ? nullptr : reinterpret_cast<std::uint8_t*>(&keys_[place - 1]);
}

bool FlatStringMap::Contains(std::string_view key) const {
    return !slots_.empty() && slots_[SlotOf(key)] != 0;
}

bool FlatStringMap::Insert(std::string_view key, std::uint8_t value) {
    const std::size_t place = keys_.size() + 1;
    if (place + kLengthSize + key.size() > std::numeric_limits<std::uint32_t>::max()) {
        return false;
    }
    // At most half the slots full: probes stay short, and a miss ends at an empty slot soon.
    if ((size_ + 1) * 2 > slots_.size()) {
        Grow();
    }
    std::uint32_t& slot = slots_[SlotOf(key)];
    const auto length = static_cast<std::uint32_t>(key.size());
    keys_.push_back(static_cast<char>(value));
    keys_.insert(keys_.end(), reinterpret_cast<const char*>(&length),
                 reinterpret_cast<const char*>(&length) + kLengthSize);
    keys_.insert(keys_.end(), key.begin(), key.end());
    slot = static_cast<std::uint32_t>(place);
    ++size_;
    return true;
}

std::uint32_t FlatStringMap::HashOf(std::string_view key) {
    // FNV-1a: link values are short, and this spreads them well enough for linear probing.
    std::uint32_t hash = 2166136261u;
    for (const char c : key) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return hash;
}

std::string_view FlatStringMap::KeyAt(std::uint32_t place) const {
    const char* at = keys_.data() + place;  // just past the key's byte
    std::uint32_t length = 0;
    std::memcpy(&length, at, kLengthSize);
    return {at + kLengthSize, length};
}

// The slot that holds key, or the empty slot where it would go.
std::size_t FlatStringMap::SlotOf(std::string_view key) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = HashOf(key) & mask;; i = (i + 1) & mask) {
        if (slots_[i] == 0 || KeyAt(slots_[i]) == key) {
            return i;
        }
    }
}

void FlatStringMap::Grow() {
    std::vector<std::uint32_t> old(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const std::uint32_t place : old) {
        if (place != 0) {
            std::size_t i = HashOf(KeyAt(place)) & mask;
            while (slots_[i] != 0) {
                i = (i + 1) & mask;
            }
            slots_[i] = place;
        }
    }
}

}  // namespace zarvelingtop
