/*
 * Table entries and the name index share positions, so an index found by name addresses its entry
 * directly.
 */
#include "items.h"

namespace kestrine {

void TItems::BuildItems(std::vector<TNarrowText> names) {
  // Built before the loop below, which moves the names out of the vector.
  Index = TNameIndex(names);
  Items.clear();
  Items.reserve(names.size());
  for (auto& name : names) Items.push_back(TItem{std::move(name), false, -1});
}

std::int64_t TItems::FindFoundItem(std::string_view key) const {
  const std::int64_t index = Find(key);
  return index >= 0 && (*this)[index].Found ? index : -1;
}

bool TItems::MarkItem(std::int64_t lineIndex, std::string_view key) {
  const std::int64_t index = Find(key);
  if (index < 0) return false;
  MarkFound(index, lineIndex);
  return true;
}

}  // namespace kestrine
