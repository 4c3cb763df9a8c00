#include "report/unified_diff.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <fmt/format.h>

namespace kestrine {
namespace {

constexpr std::int64_t kContextRows = 3;

// Cuts bytes that come in parts into rows as an editor shows them: a row ends
// at CR, LF or CR LF. A CR at the end of a part waits to see whether the
// next part's first byte is its LF.
class TRowCutter {
 public:
  // onStart(offset): a row starts at the part's offset; onBytes: bytes of
  // the row; onEnd: its break.
  template <typename TOnStart, typename TOnBytes, typename TOnEnd>
  void Feed(std::string_view part, TOnStart&& onStart, TOnBytes&& onBytes, TOnEnd&& onEnd) {
    std::size_t at = 0;
    if (AfterCarriageReturn && !part.empty()) {
      AfterCarriageReturn = false;
      if (part.front() == '\n') at = 1;
    }
    while (at < part.size()) {
      const std::size_t end = std::min(part.find_first_of("\r\n", at), part.size());
      if (!InRow) {
        onStart(at);
        InRow = true;
      }
      if (end > at) onBytes(part.substr(at, end - at));
      if (end == part.size()) return;
      onEnd();
      InRow = false;
      at = end + 1;
      if (part[end] == '\r') {
        if (at == part.size()) AfterCarriageReturn = true;
        if (at < part.size() && part[at] == '\n') ++at;
      }
    }
  }
  // Whether the last row has no break.
  bool InLastRow() const { return InRow; }

 private:
  bool InRow = false;
  bool AfterCarriageReturn = false;
};

// Where the rows of the file start; a file that ends with a break has no
// empty row after it.
std::vector<std::int64_t> RowStarts(const TRewrite& rewrite) {
  std::vector<std::int64_t> starts;
  TRowCutter rows;
  std::int64_t base = 0;
  rewrite.Read(0, rewrite.Size, [&](std::string_view part) {
    rows.Feed(
        part, [&](std::size_t at) { starts.push_back(base + static_cast<std::int64_t>(at)); },
        [](std::string_view) {}, [] {});
    base += static_cast<std::int64_t>(part.size());
  });
  return starts;
}

// Parts of bytes written as rows, each with a mark before it, its break left
// out.
class TRowWriter {
 public:
  TRowWriter(TOutputBuffer& out, char mark) : Out(out), Mark(mark) {}

  void Feed(std::string_view part) {
    Rows.Feed(
        part, [this](std::size_t) { Out.Put(Mark); },
        [this](std::string_view bytes) {
          Out.Append(bytes);
          Out.EndRecord();
        },
        [this] { Out.Put('\n'); });
  }
  // The last row, when it has no break, ends the file or not.
  void End(bool endsFile) {
    if (!Rows.InLastRow()) return;
    Out.Put('\n');
    if (endsFile) Out.Append("\\ No newline at end of file\n");
  }

 private:
  TOutputBuffer& Out;
  char Mark;
  TRowCutter Rows;
};

// The rows [First, Last) that an edit changes.
struct TRowSpan {
  std::int64_t First = 0, Last = 0;
};

class TDiffWriter {
 public:
  TDiffWriter(TOutputBuffer& out, const TRewrite& rewrite)
      : Out(out),
        Rewrite(rewrite),
        Starts(RowStarts(rewrite)),
        Rows(static_cast<std::int64_t>(Starts.size())) {}

  void Write(std::string_view name) {
    const std::vector<TPiecedEdit>& edits = Rewrite.Edits;
    if (edits.empty()) return;
    std::vector<TRowSpan> spans;
    spans.reserve(edits.size());
    for (const TPiecedEdit& edit : edits) spans.push_back(SpanOf(edit));
    Out.Append(fmt::format("--- a/{}\n+++ b/{}\n", name, name));
    for (std::size_t first = 0; first < spans.size();) {
      // The edits whose rows, with their context, touch.
      std::size_t last = first + 1;
      while (last < spans.size() && spans[last].First <= spans[last - 1].Last + 2 * kContextRows) {
        ++last;
      }
      WriteHunk(spans, first, last);
      first = last;
    }
  }

 private:
  std::int64_t StartOf(std::int64_t row) const {
    return row < Rows ? Starts[static_cast<std::size_t>(row)] : Rewrite.Size;
  }
  std::int64_t RowOf(std::int64_t offset) const {
    return (std::upper_bound(Starts.begin(), Starts.end(), offset) - Starts.begin()) - 1;
  }
  // Whether the file's last row has no break: an insertion at its end
  // continues it.
  bool EndsInRow() const {
    if (Rewrite.Size == 0) return false;
    bool inRow = false;
    Rewrite.Read(Rewrite.Size - 1, Rewrite.Size,
                 [&inRow](std::string_view last) { inRow = last != "\r" && last != "\n"; });
    return inRow;
  }

  TRowSpan SpanOf(const TPiecedEdit& edit) const {
    const std::int64_t from = edit.Replaced.From;
    const std::int64_t to = edit.Replaced.To;
    TRowSpan span;
    span.First = from < Rewrite.Size ? RowOf(from) : EndsInRow() ? Rows - 1 : Rows;
    if (to > from) {
      span.Last = RowOf(to - 1) + 1;
    } else {
      span.Last = from == StartOf(span.First) ? span.First : span.First + 1;
    }
    return span;
  }

  // The changed rows [changedStart, changedEnd) once edited, handed on a
  // part at a time.
  template <typename TTake>
  void ForEachEditedPart(std::size_t first, std::size_t last, std::int64_t changedStart,
                         std::int64_t changedEnd, TTake&& take) const {
    std::int64_t at = changedStart;
    for (std::size_t i = first; i < last; ++i) {
      const TPiecedEdit& edit = Rewrite.Edits[i];
      Rewrite.Read(at, edit.Replaced.From, take);
      ForEachNewPart(edit, Rewrite.Read, Rewrite.LineEnd, take);
      at = edit.Replaced.To;
    }
    Rewrite.Read(at, changedEnd, take);
  }

  void WriteRows(char mark, std::int64_t from, std::int64_t to, bool endsFile) {
    TRowWriter rows(Out, mark);
    Rewrite.Read(from, to, [&rows](std::string_view part) { rows.Feed(part); });
    rows.End(endsFile);
  }

  void WriteHunk(const std::vector<TRowSpan>& spans, std::size_t first, std::size_t last) {
    const std::int64_t changedFirst = spans[first].First;
    const std::int64_t changedLast = std::max(spans[last - 1].Last, changedFirst);
    const std::int64_t hunkFirst = std::max<std::int64_t>(changedFirst - kContextRows, 0);
    const std::int64_t hunkLast = std::min(Rows, changedLast + kContextRows);
    const std::int64_t changedStart = StartOf(changedFirst);
    const std::int64_t changedEnd = StartOf(changedLast);
    std::int64_t editedRows = 0;
    TRowCutter counted;
    ForEachEditedPart(first, last, changedStart, changedEnd, [&](std::string_view part) {
      counted.Feed(
          part, [&editedRows](std::size_t) { ++editedRows; }, [](std::string_view) {}, [] {});
    });
    const std::int64_t oldRows = hunkLast - hunkFirst;
    const std::int64_t newRows = oldRows - (changedLast - changedFirst) + editedRows;
    const std::int64_t newFirst = hunkFirst + Delta;
    Out.Append(fmt::format("@@ -{},{} +{},{} @@\n", oldRows == 0 ? hunkFirst : hunkFirst + 1,
                           oldRows, newRows == 0 ? newFirst : newFirst + 1, newRows));
    const bool endsFile = changedEnd == Rewrite.Size;
    WriteRows(' ', StartOf(hunkFirst), changedStart, false);
    WriteRows('-', changedStart, changedEnd, endsFile);
    TRowWriter added(Out, '+');
    ForEachEditedPart(first, last, changedStart, changedEnd,
                      [&added](std::string_view part) { added.Feed(part); });
    added.End(endsFile);
    WriteRows(' ', changedEnd, StartOf(hunkLast), StartOf(hunkLast) == Rewrite.Size);
    Out.EndRecord();
    Delta += newRows - oldRows;
  }

  TOutputBuffer& Out;
  const TRewrite& Rewrite;
  const std::vector<std::int64_t> Starts;
  const std::int64_t Rows;
  std::int64_t Delta = 0;
};

}  // namespace

void WriteUnifiedDiff(TOutputBuffer& out, std::string_view name, const TRewrite& rewrite) {
  TDiffWriter(out, rewrite).Write(name);
}

}  // namespace kestrine
