#include "report/unified_diff.h"

#include <algorithm>

#include <fmt/format.h>

namespace kestrine {
namespace {

constexpr std::size_t kContextRows = 3;

// Where the rows of a text start; a text that ends with a break has no empty
// row after it.
std::vector<std::size_t> RowStarts(std::string_view text) {
  std::vector<std::size_t> starts;
  for (std::size_t at = 0; at < text.size();) {
    starts.push_back(at);
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) break;
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return starts;
}

std::size_t RowOf(const std::vector<std::size_t>& starts, std::size_t offset) {
  return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), offset) -
                                  starts.begin()) -
         1;
}

// Writes each row of text with a mark before it, its break left out.
void AppendRows(std::string& out, char mark, std::string_view text, bool textEndsFile) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
    out += mark;
    out.append(text.substr(at, end - at));
    out += '\n';
    if (end == text.size()) {
      if (textEndsFile) out += "\\ No newline at end of file\n";
      break;
    }
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

std::size_t RowCount(std::string_view text) {
  return RowStarts(text).size();
}

// The rows [First, Last) that an edit changes.
struct TRowSpan {
  std::size_t First = 0, Last = 0;
};

}  // namespace

void AppendUnifiedDiff(std::string& out, std::string_view name, std::string_view before,
                       const std::vector<TFileEdit>& given) {
  std::vector<TFileEdit> edits = given;
  std::stable_sort(edits.begin(), edits.end(), [](const TFileEdit& a, const TFileEdit& b) {
    return a.Replaced.From < b.Replaced.From;
  });
  const std::vector<std::size_t> starts = RowStarts(before);
  const std::size_t rows = starts.size();
  const auto startOf = [&](std::size_t row) { return row < rows ? starts[row] : before.size(); };
  // Each edit's rows, the edits that overlap one before them left out.
  std::vector<TRowSpan> spans;
  std::vector<TFileEdit> kept;
  std::size_t done = 0;
  for (const TFileEdit& edit : edits) {
    const auto from =
        static_cast<std::size_t>(std::min<std::int64_t>(edit.Replaced.From, before.size()));
    const auto to = std::max(
        from, static_cast<std::size_t>(std::min<std::int64_t>(edit.Replaced.To, before.size())));
    if (from < done) continue;
    done = to;
    TRowSpan span;
    // At the end of a last row that has no break, an insertion continues it.
    const bool endsInRow = !before.empty() && before.back() != '\r' && before.back() != '\n';
    span.First = from < before.size() ? RowOf(starts, from) : endsInRow ? rows - 1 : rows;
    if (to > from) {
      span.Last = RowOf(starts, to - 1) + 1;
    } else {
      span.Last = from == startOf(span.First) ? span.First : span.First + 1;
    }
    if (edit.Bytes.empty() && to == from) continue;
    spans.push_back(span);
    kept.push_back({{static_cast<std::int64_t>(from), static_cast<std::int64_t>(to)}, edit.Bytes});
  }
  if (kept.empty()) return;
  out += fmt::format("--- a/{}\n+++ b/{}\n", name, name);
  std::int64_t delta = 0;
  for (std::size_t first = 0; first < spans.size();) {
    // The edits whose rows, with their context, touch.
    std::size_t last = first + 1;
    while (last < spans.size() && spans[last].First <= spans[last - 1].Last + 2 * kContextRows) {
      ++last;
    }
    const std::size_t changedFirst = spans[first].First;
    const std::size_t changedLast = std::max(spans[last - 1].Last, changedFirst);
    const std::size_t hunkFirst = changedFirst > kContextRows ? changedFirst - kContextRows : 0;
    const std::size_t hunkLast = std::min(rows, changedLast + kContextRows);
    const std::size_t changedStart = startOf(changedFirst);
    const std::size_t changedEnd = startOf(changedLast);
    // The changed rows once edited.
    std::string edited;
    std::size_t at = changedStart;
    for (std::size_t i = first; i < last; ++i) {
      const auto from = static_cast<std::size_t>(kept[i].Replaced.From);
      edited.append(before.substr(at, from - at));
      edited.append(kept[i].Bytes);
      at = static_cast<std::size_t>(kept[i].Replaced.To);
    }
    edited.append(before.substr(at, changedEnd - at));
    const std::size_t oldRows = hunkLast - hunkFirst;
    const std::size_t newRows = oldRows - (changedLast - changedFirst) + RowCount(edited);
    const std::int64_t newFirst = static_cast<std::int64_t>(hunkFirst) + delta;
    out += fmt::format("@@ -{},{} +{},{} @@\n", oldRows == 0 ? hunkFirst : hunkFirst + 1, oldRows,
                       newRows == 0 ? newFirst : newFirst + 1, newRows);
    const bool endsFile = changedEnd == before.size();
    AppendRows(out, ' ', before.substr(startOf(hunkFirst), changedStart - startOf(hunkFirst)),
               false);
    AppendRows(out, '-', before.substr(changedStart, changedEnd - changedStart), endsFile);
    AppendRows(out, '+', edited, endsFile);
    AppendRows(out, ' ', before.substr(changedEnd, startOf(hunkLast) - changedEnd),
               startOf(hunkLast) == before.size());
    delta += static_cast<std::int64_t>(newRows) - static_cast<std::int64_t>(oldRows);
    first = last;
  }
}

}  // namespace kestrine
