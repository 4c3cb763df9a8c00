/*
 * Reads a reference translation once and keeps, by key, the text of each wanted key. A short line
 * is decoded in memory; a long one is copied part by part into one shared temporary file, of which
 * its text remembers only the offset and length. Find then looks up held and waiting texts alike.
 */
#include "check/reference_texts.h"

#include <unordered_set>

#include "check/line_key_reading.h"
#include "check/line_reader.h"
#include "language_file_reader.h"
#include "utf8_decoder.h"

namespace kestrine {

std::u16string_view TextOfLine(std::u16string_view units) {
  const auto equals = units.find(u'=');
  return equals == std::u16string_view::npos ? std::u16string_view() : units.substr(equals + 1);
}

TReferenceTexts::TReferenceTexts(const std::string& path, const TReferenceList& keys,
                                 std::size_t heldLineLimit)
    : File(path) {
  // Views into keys.Names, used only while the constructor runs.
  const std::unordered_set<std::string_view> wanted(keys.Names.begin(), keys.Names.end());
  TLineReader reader(heldLineLimit);
  std::u16string units;
  const auto onLine = [&](TLine& line) {
    const auto key = ReadKeyOf(line);
    if (!key || wanted.count(*key) == 0 || Texts.count(*key) > 0) return;
    Order.push_back(*key);
    if (line.Held()) {
      DecodeLineInto(line.Start(), units);
      Texts.emplace(*key, TReferenceText(std::u16string(TextOfLine(units))));
      return;
    }
    // Made at the first long text; each waiting text keeps a pointer to it.
    if (!Waiting) Waiting = std::make_unique<TSpillFile>();
    const std::int64_t offset = WaitingBytes;
    // Set once the first "=" is past: later parts, and any further "=", belong to the text.
    bool inText = false;
    line.ForEachUnitPart([&](std::u16string_view part) {
      if (!inText) {
        const std::size_t equals = part.find(u'=');
        if (equals == std::u16string_view::npos) return;
        inText = true;
        part.remove_prefix(equals + 1);
      }
      const std::size_t bytes = part.size() * sizeof(char16_t);
      Waiting->Write(reinterpret_cast<const char*>(part.data()), bytes);
      WaitingBytes += static_cast<std::int64_t>(bytes);
    });
    // Counts this text's bytes alone: 6000 bytes make 3000 units, and nothing after the "=" makes
    // a text of length 0.
    const auto length = static_cast<std::size_t>(WaitingBytes - offset) / sizeof(char16_t);
    Texts.emplace(*key, TReferenceText(*Waiting, offset, length));
  };
  ReadFileBlocks(path,
                 [&](const char* bytes, std::size_t count) { reader.Feed(bytes, count, onLine); });
  if (Texts.empty()) {
    throw TReferenceError("The reference translation \"" + path +
                          "\" gives no text for a key of the key list");
  }
}

const TReferenceText* TReferenceTexts::Find(std::string_view key) const {
  const auto found = Texts.find(std::string(key));
  return found == Texts.end() ? nullptr : &found->second;
}

}  // namespace kestrine
