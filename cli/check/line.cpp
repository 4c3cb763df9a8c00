/*
 * Collects a line too long to hold in the spill, then reads it back block by block for each
 * decoding or hashing; a held line is answered straight from memory.
 */
#include "check/line.h"

#include "check/baseline.h"
#include "utf8_decoder.h"

namespace kestrine {

void TLine::Append(std::string_view bytes) {
  if (Head.size() < kStartKept) Head.append(bytes.substr(0, kStartKept - Head.size()));
  Spill.Write(bytes);
  Size += static_cast<std::int64_t>(bytes.size());
}

void TLine::ForEachUnitPart(const TUnitPartSink& take) {
  if (Held()) {
    DecodeLineInto(Whole, Units);
    if (!Units.empty()) take(Units);
    return;
  }
  std::u16string units;
  // The start of a character that a block cut off: at most three bytes.
  std::string cut;
  std::string joined;
  Spill.ReadBack([&](std::string_view block) {
    std::string_view bytes = block;
    if (!cut.empty()) {
      joined.assign(cut);
      joined.append(block);
      bytes = joined;
    }
    const std::size_t whole = DecodeWholeCharactersInto(bytes, units);
    // With C3 A9 split between two blocks, C3 waits here and is put before the next block's A9.
    cut.assign(bytes.substr(whole));
    if (!units.empty()) take(units);
  });
  if (cut.empty()) return;
  DecodeLineInto(cut, units);
  if (!units.empty()) take(units);
}

std::uint32_t TLine::HashOfBytes() {
  if (Held()) return LineHashOf(Whole);
  TLineHash hash;
  Spill.ReadBack([&hash](std::string_view block) { hash.Add(block); });
  return hash.Value();
}

void TLine::ClearWaiting() {
  Spill.Clear();
  // Empty() tests this: a stale size would make the reader append the next line instead of holding
  // it.
  Size = 0;
  Head.clear();
}

}  // namespace kestrine
