#include "line_sorting.h"

#include "language_file_reader.h"
#include "line_key.h"

namespace kestrine {
namespace {

// Hot, as SortRawLine: every line of a file is sorted.
[[gnu::hot]] TLineVerdict SortKey(TItems& items, std::int64_t lineIndex, std::string_view key) {
  const std::int64_t index = items.Find(key);
  if (index < 0) return {TLineVerdict::Ignored, key, -1};
  if (items[index].Found) return {TLineVerdict::Duplicate, key, index};
  items.MarkFound(index, lineIndex);
  return {TLineVerdict::Conformed, key, index};
}

}  // namespace

TLineVerdict SortLine(TItems& items, std::int64_t lineIndex, std::string_view line) {
  const auto key = KeyOfLine(line);
  if (!key) return {};
  return SortKey(items, lineIndex, *key);
}

[[gnu::hot]] TLineVerdict SortRawLine(TItems& items, std::int64_t lineIndex, std::string_view raw,
                                      std::size_t asciiPrefix, bool showsAsItself,
                                      TNarrowText& narrow) {
  // The raw line's ASCII bytes are the narrow line's first characters: its
  // key, its "=" and a comment's ";" stand where they stand in the bytes. Past
  // them, a non-ASCII character could decode to "=" (an overlong form), unless
  // the line is known to come back as its own bytes.
  const auto key = KeyOfLine(raw);
  if (key) {
    if (key->size() <= asciiPrefix) return SortKey(items, lineIndex, *key);
  } else if (IsCommentLine(raw) || asciiPrefix == raw.size() || showsAsItself) {
    return {};
  }
  narrow = NarrowLineFromRaw(raw);
  return SortLine(items, lineIndex, narrow);
}

}  // namespace kestrine
