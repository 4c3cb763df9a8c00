// One text of the reference translation: held whole while it is short, as
// nearly every text is; a text too long to hold waits in the reference's
// temporary file and is read back a part at a time, from anywhere in it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "check/line.h"
#include "io/spill_file.h"

namespace kestrine {

class TReferenceText {
 public:
  explicit TReferenceText(std::u16string units) : Units(std::move(units)), Length(Units.size()) {}
  // The length units written to file from byte offset on. Throws TOutputError
  // when the file cannot be read back.
  TReferenceText(TSpillFile& file, std::int64_t offset, std::size_t length)
      : File(&file), Offset(offset), Length(length) {}

  std::size_t Size() const { return Length; }
  // The whole text when it is held, else none.
  const std::u16string* Held() const { return File ? nullptr : &Units; }

  // The count units from unit from on (fewer where the text ends first), a
  // part at a time.
  void ForEachPartIn(std::size_t from, std::size_t count, const TUnitPartSink& take) const;
  void ForEachPart(const TUnitPartSink& take) const { ForEachPartIn(0, Length, take); }
  // Whether the text's units from unit from on begin with units.
  bool HasAt(std::size_t from, std::u16string_view units) const {
    if (from > Length || units.size() > Length - from) return false;
    if (!File) return std::u16string_view(Units).substr(from, units.size()) == units;
    return WaitingHasAt(from, units);
  }

 private:
  bool WaitingHasAt(std::size_t from, std::u16string_view units) const;

  std::u16string Units;
  TSpillFile* File = nullptr;
  std::int64_t Offset = 0;
  std::size_t Length = 0;
};

bool SameText(const TReferenceText& a, const TReferenceText& b);

}  // namespace kestrine
