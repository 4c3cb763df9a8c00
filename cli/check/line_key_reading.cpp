#include "check/line_key_reading.h"

#include <string>

#include "check/baseline.h"
#include "check/baseline_format.h"
#include "language_file_reader.h"
#include "line_key.h"
#include "utf8_decoder.h"

namespace kestrine {
namespace {

TNarrowText KeyAsHeld(std::string_view key, std::uint64_t wholeHash) {
  if (key.size() <= kKeyHeldLength) return TNarrowText(key);
  return LongKeyName(key, wholeHash);
}

}  // namespace

TNarrowText LongKeyName(std::string_view start, std::uint64_t wholeHash) {
  TNarrowText name(start.substr(0, kKeyHeldLength));
  name += "...#";
  AppendHex(name, wholeHash, 16);
  return name;
}

std::optional<TNarrowText> ReadKeyOf(TLine& line) {
  TNarrowText start;
  if (line.Held()) {
    start = NarrowLineFromRaw(line.Start());
  } else {
    std::u16string units;
    DecodeWholeCharactersInto(line.Start(), units);
    start = NarrowFromUnits(units);
  }
  // Only "=" itself narrows to "=", and only ";" to ";".
  if (line.Held() || IsCommentLine(start) || start.find('=') != TNarrowText::npos) {
    const auto key = KeyOfLine(start);
    if (!key) return std::nullopt;
    TLineHash hash;
    if (key->size() > kKeyHeldLength) hash.Add(*key);
    return KeyAsHeld(*key, hash.WideValue());
  }
  // The key goes on past the start: read up to the first "=", holding no more
  // of it than a key is held.
  TNarrowText key;
  std::size_t length = 0;
  TLineHash hash;
  bool equals = false;
  line.ForEachUnitPart([&](std::u16string_view part) {
    if (equals) return;
    const std::size_t end = part.find(u'=');
    equals = end != std::u16string_view::npos;
    const TNarrowText narrow = NarrowFromUnits(part.substr(0, equals ? end : part.size()));
    hash.Add(narrow);
    length += narrow.size();
    if (key.size() <= kKeyHeldLength) key += narrow;
  });
  // Only now is the first character known when the start held none.
  if (!equals || IsCommentLine(key)) return std::nullopt;
  if (length <= kKeyHeldLength) return key;
  return LongKeyName(key, hash.WideValue());
}

}  // namespace kestrine
