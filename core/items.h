// The reference key table: the names a language file must give, each with
// whether a line has given it yet and on which line it first did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  TItems() = default;
  // The index points into the entries: a copy would point into the original.
  TItems(const TItems&) = delete;
  TItems& operator=(const TItems&) = delete;
  TItems(TItems&&) = default;
  TItems& operator=(TItems&&) = default;

  // Fills the table from the names, in their order, every entry unseen.
  void BuildItems(std::vector<TNarrowText> names);

  // Index of the entry named key that a line has already given, else -1.
  std::int64_t FindFoundItem(std::string_view key) const;

  // Marks the entry named key as given on lineIndex. False, and nothing
  // changes, when no entry has that name.
  bool MarkItem(std::int64_t lineIndex, std::string_view key);

  std::int64_t ItemCount() const { return static_cast<std::int64_t>(Items.size()); }
  const TItem& operator[](std::int64_t index) const {
    return Items[static_cast<std::size_t>(index)];
  }
  const std::vector<TItem>& Entries() const { return Items; }

 private:
  // Names compare byte for byte. The index answers exactly as a scan from the
  // first entry would: it keeps the first entry of each name.
  std::int64_t IndexOf(std::string_view key) const;

  std::vector<TItem> Items;
  std::unordered_map<std::string_view, std::int64_t> IndexByName;
};

}  // namespace kestrine
