// The reference key table: the names a language file must give, each with
// whether a line has given it yet and on which line it first did.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "name_index.h"
#include "narrow_text.h"

namespace kestrine {

struct TItem {
  TNarrowText Name;
  bool Found = false;
  // Index of the line that first gave the name; -1 until one does.
  std::int64_t LineIndex = -1;
};

class TItems {
 public:
  // Fills the table from the names, in their order, every entry unseen.
  void BuildItems(std::vector<TNarrowText> names);

  // Index of the entry named key, else -1. Names compare byte for byte; of a
  // name given twice, the first entry counts, as a scan from the first entry
  // would find it.
  std::int64_t Find(std::string_view key) const { return Index.Find(key); }

  // Index of the entry named key that a line has already given, else -1.
  std::int64_t FindFoundItem(std::string_view key) const;

  // Marks the entry named key as given on lineIndex. False, and nothing
  // changes, when no entry has that name.
  bool MarkItem(std::int64_t lineIndex, std::string_view key);

  // Marks entry index as given on lineIndex.
  void MarkFound(std::int64_t index, std::int64_t lineIndex) {
    TItem& item = Items[static_cast<std::size_t>(index)];
    item.Found = true;
    item.LineIndex = lineIndex;
  }

  std::int64_t ItemCount() const { return static_cast<std::int64_t>(Items.size()); }
  const TItem& operator[](std::int64_t index) const {
    return Items[static_cast<std::size_t>(index)];
  }
  const std::vector<TItem>& Entries() const { return Items; }

 private:
  std::vector<TItem> Items;
  TNameIndex Index;
};

}  // namespace kestrine
