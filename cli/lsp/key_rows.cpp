#include "lsp/key_rows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "report/json_writer.h"

namespace kestrine {
namespace {

// A line the check reads gives a key when it holds "=" and is no comment.
std::optional<std::string_view> KeyOfLine(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || (!line.empty() && line[0] == ';')) return std::nullopt;
  return line.substr(0, equals);
}

// Each line as the check reads it, with its number (from 1); stop when take
// says so.
template <typename TTake>
void ForEachCheckLine(std::string_view text, TTake&& take) {
  std::int64_t number = 1;
  for (std::size_t start = 0; start <= text.size(); ++number) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // The line feed of a CR LF belongs to no line.
    if (!line.empty() && line[0] == '\n') line.remove_prefix(1);
    if (!take(number, line)) return;
    if (end == text.size()) return;
    start = end + 1;
  }
}

}  // namespace

std::optional<TKeyRow> KeyRowAt(std::string_view text, std::int64_t row,
                                TPositionEncoding encoding) {
  const std::size_t start = OffsetOf(text, {row, 0}, encoding);
  const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
  const std::string_view line = text.substr(start, end - start);
  const auto key = KeyOfLine(line);
  if (!key) return std::nullopt;
  return TKeyRow{*key, line.substr(key->size() + 1), start};
}

std::optional<TRange> RowGivingKey(std::string_view text, std::string_view key,
                                   TPositionEncoding encoding) {
  std::optional<std::int64_t> found;
  ForEachCheckLine(text, [&](std::int64_t number, std::string_view line) {
    if (KeyOfLine(line) == key) found = number;
    return !found;
  });
  if (!found) return std::nullopt;
  return RowsOfCheckLines(text, {*found}, encoding)[0];
}

void WriteKeySymbols(TRpcWriter& writer, std::string_view text, TPositionEncoding encoding) {
  std::vector<std::int64_t> lines;
  std::vector<std::string_view> keys;
  ForEachCheckLine(text, [&](std::int64_t number, std::string_view line) {
    const auto key = KeyOfLine(line);
    if (key && !key->empty()) {
      lines.push_back(number);
      keys.push_back(*key);
    }
    return true;
  });
  const std::vector<TRange> rows = RowsOfCheckLines(text, lines, encoding);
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
    WriteRange(writer, {rows[i].Start, {rows[i].Start.Line, keyEnd}});
    writer.EndObject();
  }
  writer.EndArray();
}

}  // namespace kestrine
