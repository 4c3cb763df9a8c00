#include "shown_text.h"

#include "ascii.h"
#include "narrow_text.h"

namespace kestrine {

void AppendShown(std::string& out, std::string_view utf8) {
  ForEachShownPiece(utf8, [&out](std::string_view piece) { out += piece; });
}

std::string ShowControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  AppendShown(out, utf8);
  return out;
}

std::string ShownRows(const TPaneRows& rows, std::string_view separator) {
  std::string out;
  // Enough for ASCII rows; Japanese text grows it once or twice.
  out.reserve(rows.Bytes().size() + rows.Count() * separator.size());
  for (std::size_t i = 0; i < rows.Count(); ++i) {
    if (i > 0) out += separator;
    const std::string_view row = rows.Row(i);
    // ASCII reads the same in narrow text and in UTF-8: no conversion, no copy.
    if (IsAscii(row)) {
      AppendShown(out, row);
    } else {
      AppendShown(out, Utf8FromNarrow(row));
    }
  }
  return out;
}

}  // namespace kestrine
