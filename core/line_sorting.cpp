#include "line_sorting.h"

#include "line_key.h"

namespace kestrine {

TLineVerdict SortLine(TItems& items, std::int64_t lineIndex, std::string_view line) {
  const auto key = KeyOfLine(line);
  if (!key) return {};
  const std::int64_t found = items.FindFoundItem(*key);
  if (found >= 0) return {TLineVerdict::Duplicate, *key, found};
  if (items.MarkItem(lineIndex, *key)) return {TLineVerdict::Conformed, *key, -1};
  return {TLineVerdict::Ignored, *key, -1};
}

}  // namespace kestrine
