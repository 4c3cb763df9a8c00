/*
 * Builds an open-addressing hash table over the item names, a collision moving on to the next
 * slot.
 */
#include "name_index.h"

#include <limits>
#include <stdexcept>

namespace kestrine {

TNameIndex::TNameIndex(const TItems& items) {
  if (items.ItemCount() > std::numeric_limits<std::int32_t>::max()) {
    throw std::length_error("the key list has too many names");
  }
  // A power of two lets Mask stand in for a remainder. Four slots per item leave at least three
  // quarters empty, so a probe meets an empty slot and ends; 5 items give 32 slots.
  std::size_t size = 16;
  while (size < 4 * static_cast<std::size_t>(items.ItemCount())) size *= 2;
  Slots.assign(size, TSlot());
  Mask = size - 1;
  for (std::int64_t i = 0; i < items.ItemCount(); ++i) {
    const std::string_view name = items[i].Name;
    if (Find(name) >= 0) continue;  // a name given twice: the first entry counts
    if (Names.size() + name.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw std::length_error("the key list's names are too long");
    }
    std::uint64_t slot = Hash(name) & Mask;
    while (Slots[slot].Index >= 0) slot = (slot + 1) & Mask;
    Slots[slot] = {static_cast<std::int32_t>(i), static_cast<std::uint32_t>(name.size()),
                   static_cast<std::uint32_t>(Names.size())};
    Names.append(name);
  }
}

}  // namespace kestrine
