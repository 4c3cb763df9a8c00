// Which of a list of names a key is. The key of every line of a file is looked
// up, so the index keeps what a look-up needs side by side: a hash of a key's
// first and last eight bytes and its length, and the names' bytes in one
// block. Names compare byte for byte, and the first of a name given twice
// counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "narrow_text.h"

namespace kestrine {

class TNameIndex {
 public:
  TNameIndex() : Slots(16), Mask(15) {}
  explicit TNameIndex(const std::vector<TNarrowText>& names);

  // The index in the list of the name that key is, or -1. Inline: it runs for
  // every line.
  std::int64_t Find(std::string_view key) const {
    for (std::uint64_t slot = Hash(key) & Mask;; slot = (slot + 1) & Mask) {
      const TSlot& entry = Slots[slot];
      if (entry.Index < 0) return -1;
      if (entry.Length == key.size() && SameBytes(Names.data() + entry.Offset, key)) {
        return entry.Index;
      }
    }
  }

 private:
  struct TSlot {
    std::int32_t Index = -1;  // -1 where empty
    std::uint32_t Length = 0;
    std::uint32_t Offset = 0;  // of the name in Names
  };

  static std::uint64_t Hash(std::string_view key) {
    const char* const bytes = key.data();
    const std::size_t length = key.size();
    std::uint64_t first = 0, last = 0;
    if (length >= 8) {
      std::memcpy(&first, bytes, 8);
      std::memcpy(&last, bytes + length - 8, 8);
    } else if (length >= 4) {
      std::uint32_t low, high;
      std::memcpy(&low, bytes, 4);
      std::memcpy(&high, bytes + length - 4, 4);
      first = low;
      last = high;
    } else if (length > 0) {
      first = static_cast<unsigned char>(bytes[0]) |
              static_cast<unsigned>(static_cast<unsigned char>(bytes[length / 2])) << 8 |
              static_cast<unsigned>(static_cast<unsigned char>(bytes[length - 1])) << 16;
    }
    std::uint64_t hash = first * 0x9E3779B97F4A7C15u + last * 0xC2B2AE3D27D4EB4Fu + length;
    return hash ^ (hash >> 29) ^ (hash >> 43);
  }

  // Bytes of the same length as key, compared without a call: keys are short.
  static bool SameBytes(const char* name, std::string_view key) {
    const char* const bytes = key.data();
    const std::size_t length = key.size();
    if (length < 8) {
      for (std::size_t i = 0; i < length; ++i) {
        if (name[i] != bytes[i]) return false;
      }
      return true;
    }
    std::uint64_t differ = 0;
    // The last word overlaps the one before it where the length is not a
    // multiple of eight.
    for (std::size_t at = 0;; at += 8) {
      if (at + 8 > length) at = length - 8;
      std::uint64_t a, b;
      std::memcpy(&a, name + at, 8);
      std::memcpy(&b, bytes + at, 8);
      differ |= a ^ b;
      if (at + 8 == length) return differ == 0;
    }
  }

  std::vector<TSlot> Slots;
  std::uint64_t Mask = 0;
  std::string Names;  // every name's bytes, one after another
};

}  // namespace kestrine
