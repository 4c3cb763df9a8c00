// Which entry of the reference key table a key names, found by a hash that
// takes a key eight bytes at a time: the key of every line of a file is looked
// up, and most keys are short. It answers as the table does (names compare
// byte for byte, and the first entry of a name counts).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "items.h"

namespace kestrine {

class TNameIndex {
 public:
  explicit TNameIndex(const TItems& items);

  // The index of the entry named key, or -1.
  std::int64_t Find(std::string_view key) const;

 private:
  static std::uint64_t Hash(std::string_view key);

  const TItems& Items;
  std::vector<std::int32_t> Slots;  // entry indices, -1 where empty
  std::uint64_t Mask = 0;
};

}  // namespace kestrine
