#include "check/reference_texts.h"

#include <unordered_set>

#include "language_file_reader.h"
#include "line_key.h"
#include "line_splitter.h"
#include "utf8_decoder.h"

namespace kestrine {

std::u16string_view TextOfLine(std::u16string_view units) {
  const auto equals = units.find(u'=');
  return equals == std::u16string_view::npos ? std::u16string_view() : units.substr(equals + 1);
}

TReferenceTexts::TReferenceTexts(const std::string& path, const TReferenceList& keys) : File(path) {
  const std::unordered_set<std::string_view> wanted(keys.Names.begin(), keys.Names.end());
  TLineSplitter splitter;
  std::u16string units;
  const auto onRawLine = [&](std::string_view raw) {
    const TNarrowText line = NarrowLineFromRaw(raw);
    const auto key = KeyOfLine(line);
    if (!key || wanted.count(*key) == 0 || Texts.count(std::string(*key)) > 0) return;
    DecodeLineInto(raw, units);
    Texts.emplace(std::string(*key), std::u16string(TextOfLine(units)));
  };
  ReadFileBlocks(
      path, [&](const char* bytes, std::size_t count) { splitter.Feed(bytes, count, onRawLine); });
  if (Texts.empty()) {
    throw TReferenceError("The reference translation \"" + path +
                          "\" gives no text for a key of the key list");
  }
}

const std::u16string* TReferenceTexts::TextOf(std::string_view key) const {
  const auto found = Texts.find(std::string(key));
  return found == Texts.end() ? nullptr : &found->second;
}

}  // namespace kestrine
