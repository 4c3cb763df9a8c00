#include "name_index.h"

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

}  // namespace kestrine
