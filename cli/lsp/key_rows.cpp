/*
 * Finds key lines by scanning the text itself, without a check's results. KeyOfLine decides for
 * all three functions what gives a key, but they cut lines differently: KeyRowAt ends a row at CR
 * or LF, as an editor does, while the other two take the lines of ForEachCheckLine. Keys and
 * values are views into the caller's text and last only as long as it does.
 */
#include "lsp/key_rows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "report/json_writer.h"

namespace kestrine {
namespace {

// A line the check reads gives a key when it holds "=" and is no comment.
std::optional<std::string_view> KeyOfLine(std::string_view line) {
  // "=x" gives an empty key, not none. ";A=1" is a comment, but " ;A=1" gives the key " ;A", as
  // only the first byte is looked at.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || (!line.empty() && line[0] == ';')) return std::nullopt;
  return line.substr(0, equals);
}

}  // namespace

std::optional<TKeyRow> KeyRowAt(std::string_view text, std::int64_t row,
                                TPositionEncoding encoding) {
  const std::size_t start = OffsetOf(text, {row, 0}, encoding);
  // On a last row without a line end the search gives npos, the largest value, and min turns it
  // into the text's size.
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  const std::string_view line = text.substr(start, end - start);
  const auto key = KeyOfLine(line);
  if (!key) return std::nullopt;
  // Only the first "=" divides: "A=b=c" gives "A" and "b=c", and "A=" gives an empty value.
  return TKeyRow{*key, line.substr(key->size() + 1), start};
}

std::optional<TRange> RowGivingKey(std::string_view text, std::string_view key,
                                   TPositionEncoding encoding) {
  std::optional<TRange> found;
  ForEachCheckLine(text, [&](const TCheckLine& line) {
    // A line without a key compares unequal to any key, even an empty one.
    if (KeyOfLine(text.substr(line.Start, line.End - line.Start)) == key) {
      found = RowOf(text, line, encoding);
    }
    // False ends the walk, so the first of several lines with the key is kept.
    return !found;
  });
  return found;
}

void WriteKeySymbols(TRpcWriter& writer, std::string_view text, TPositionEncoding encoding) {
  // The two lists are filled together: the same index means the same line.
  std::vector<TRange> rows;
  std::vector<std::string_view> keys;
  ForEachCheckLine(text, [&](const TCheckLine& line) {
    const auto key = KeyOfLine(text.substr(line.Start, line.End - line.Start));
    if (key && !key->empty()) {
      rows.push_back(RowOf(text, line, encoding));
      keys.push_back(*key);
    }
    return true;
  });
  constexpr int kPropertyKind = 7;
  writer.StartArray();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    writer.StartObject();
    writer.Key("name");
    WriteText(writer, ValidUtf8(keys[i]));
    writer.Key("kind");
    writer.Int(kPropertyKind);
    writer.Key("range");
    WriteRange(writer, rows[i]);
    writer.Key("selectionRange");
    // The key, within the row when a line feed in it starts another.
    const std::int64_t keyEnd = std::min(UnitsOf(keys[i], encoding), rows[i].End.Character);
    // The key starts its row, so its length in units is also its end. A key of 12 units on a row
    // that ends at 5 is selected up to 5.
    WriteRange(writer, {rows[i].Start, {rows[i].Start.Line, keyEnd}});
    writer.EndObject();
  }
  writer.EndArray();
}

}  // namespace kestrine
