#include "check/reference_text.h"

#include <algorithm>
#include <cstring>

namespace kestrine {

void TReferenceText::ForEachPartIn(std::size_t from, std::size_t count,
                                   const TUnitPartSink& take) const {
  if (from >= Length) return;
  count = std::min(count, Length - from);
  if (!File) {
    if (count > 0) take(std::u16string_view(Units).substr(from, count));
    return;
  }
  std::u16string part;
  // A block may end inside a unit: its first byte waits for the next block.
  std::string cut;
  File->ReadRange(Offset + static_cast<std::int64_t>(from * sizeof(char16_t)),
                  static_cast<std::int64_t>(count * sizeof(char16_t)), [&](std::string_view block) {
                    cut.append(block);
                    part.resize(cut.size() / sizeof(char16_t));
                    std::memcpy(part.data(), cut.data(), part.size() * sizeof(char16_t));
                    cut.erase(0, part.size() * sizeof(char16_t));
                    if (!part.empty()) take(part);
                  });
}

bool TReferenceText::WaitingHasAt(std::size_t from, std::u16string_view units) const {
  bool same = true;
  std::size_t at = 0;
  ForEachPartIn(from, units.size(), [&](std::u16string_view part) {
    same = same && units.substr(at, part.size()) == part;
    at += part.size();
  });
  return same;
}

bool SameText(const TReferenceText& a, const TReferenceText& b) {
  if (a.Size() != b.Size()) return false;
  if (a.Held() && b.Held()) return *a.Held() == *b.Held();
  // Read a part of one at a time, held against the other where it stands.
  bool same = true;
  std::size_t at = 0;
  a.ForEachPart([&](std::u16string_view part) {
    same = same && b.HasAt(at, part);
    at += part.size();
  });
  return same;
}

}  // namespace kestrine
