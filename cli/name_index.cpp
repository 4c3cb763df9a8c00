#include "name_index.h"

#include <cstring>

namespace kestrine {

TNameIndex::TNameIndex(const TItems& items) : Items(items) {
  std::size_t size = 16;
  while (size < 4 * static_cast<std::size_t>(items.ItemCount())) size *= 2;
  Slots.assign(size, -1);
  Mask = size - 1;
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    const std::string_view name = items[i].Name;
    if (Find(name) >= 0) continue;  // a name given twice: the first entry counts
    std::uint64_t slot = Hash(name) & Mask;
    while (Slots[slot] >= 0) slot = (slot + 1) & Mask;
    Slots[slot] = static_cast<std::int32_t>(i);
  }
}

std::uint64_t TNameIndex::Hash(std::string_view key) {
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

std::int64_t TNameIndex::Find(std::string_view key) const {
  for (std::uint64_t slot = Hash(key) & Mask;; slot = (slot + 1) & Mask) {
    const std::int32_t index = Slots[slot];
    if (index < 0) return -1;
    if (Items[index].Name == key) return index;
  }
}

}  // namespace kestrine
