#include "items.h"

namespace kestrine {

void TItems::BuildItems(std::vector<TNarrowText> names) {
  IndexByName.clear();
  Items.clear();
  Items.reserve(names.size());
  for (auto& name : names) Items.push_back(TItem{std::move(name), false, -1});
  IndexByName.reserve(Items.size());
  for (std::size_t i = 0; i < Items.size(); ++i) {
    IndexByName.emplace(Items[i].Name, static_cast<std::int64_t>(i));
  }
}

std::int64_t TItems::IndexOf(std::string_view key) const {
  const auto found = IndexByName.find(key);
  return found == IndexByName.end() ? -1 : found->second;
}

std::int64_t TItems::FindFoundItem(std::string_view key) const {
  const std::int64_t index = IndexOf(key);
  return index >= 0 && (*this)[index].Found ? index : -1;
}

bool TItems::MarkItem(std::int64_t lineIndex, std::string_view key) {
  const std::int64_t index = IndexOf(key);
  if (index < 0) return false;
  TItem& item = Items[static_cast<std::size_t>(index)];
  item.Found = true;
  item.LineIndex = lineIndex;
  return true;
}

}  // namespace kestrine
