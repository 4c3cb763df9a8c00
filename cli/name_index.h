// Which entry of the reference key table a key names, found by a hash that
// takes a key eight bytes at a time: the key of every line of a file is looked
// up, and most keys are short. It answers as the table does (names compare
// byte for byte, and the first entry of a name counts).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "items.h"

namespace kestrine {

class TNameIndex {
 public:
  explicit TNameIndex(const TItems& items);

  // The index of the entry named key, or -1. Inline: it runs for every line.
  std::int64_t Find(std::string_view key) const {
    for (std::uint64_t slot = Hash(key) & Mask;; slot = (slot + 1) & Mask) {
      const std::int32_t index = Slots[slot];
      if (index < 0) return -1;
      if (Items[index].Name == key) return index;
    }
  }

 private:
  static std::uint64_t Hash(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15u;
    std::uint64_t hash = key.size() * kMultiplier;
    const char* at = key.data();
    std::size_t left = key.size();
    for (; left >= 8; at += 8, left -= 8) {
      std::uint64_t word;
      std::memcpy(&word, at, 8);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
    }
    if (left > 0) {
      std::uint64_t word = 0;
      std::memcpy(&word, at, left);
      hash = (hash ^ word) * kMultiplier;
      hash ^= hash >> 29;
    }
    return hash ^ (hash >> 32);
  }

  const TItems& Items;
  std::vector<std::int32_t> Slots;  // entry indices, -1 where empty
  std::uint64_t Mask = 0;
};

}  // namespace kestrine
