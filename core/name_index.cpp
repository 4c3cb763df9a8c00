/*
 * Builds an open-addressing hash table: each name takes the first free slot from its hash on,
 * wrapping at the end, and look-ups walk the same way.
 */
#include "name_index.h"

#include <limits>
#include <stdexcept>

namespace kestrine {

TNameIndex::TNameIndex(const std::vector<TNarrowText>& names) {
  if (names.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("the key list has too many names");
  }
  // A power of two, so that Mask can wrap slots; 5 names take 32. At most a quarter fills, and the
  // empty slots end Find's walk.
  std::size_t size = 16;
  while (size < 4 * names.size()) size *= 2;
  Slots.assign(size, TSlot());
  Mask = size - 1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string_view name = names[i];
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
