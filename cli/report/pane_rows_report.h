// The window's five panes of one file, row by row as the check reads the
// lines, in UTF-8: the base of the writers that show them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/long_text.h"

#include "check/lint_sink.h"
#include "narrow_text.h"

namespace kestrine {

enum class TPaneKind { Source, Conform, Missing, Ignore, Duplicate };

class TPaneRowsReport : public TLintSink {
 public:
  bool WantsLines() const override { return true; }
  void OnLine(std::int64_t lineIndex, const TPartedText& line, const TLineVerdict& verdict,
              const TItems& items) override;
  // The missing rows, then OnPanesEnd.
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 protected:
  // One row of a pane, formatted as the window formats it, as UTF-8: the row
  // of a line too long to hold comes a part at a time.
  virtual void OnRow(TPaneKind pane, const TPartedText& utf8) = 0;
  virtual void OnPanesEnd(const TLintSummary& summary) = 0;

 protected:
  // The name of entry index as the window shows it, in UTF-8.
  const std::string& ShownName(const TItems& items, std::int64_t index);

 private:
  // A line's rows: its source row, and the row of its other pane.
  [[gnu::always_inline]] void LineRows(const TPartedText& row, std::int64_t lineNumber,
                                       const TLineVerdict& verdict, const TItems& items);
  // The rows of a line too long to hold, which come a part at a time.
  [[gnu::cold]] void LongLineRows(std::int64_t lineNumber, const TPartedText& line,
                                  const TLineVerdict& verdict, const TItems& items);
  void DuplicateRow(std::int64_t lineNumber, const TLineVerdict& verdict, const TItems& items);

  std::string Row;  // used again for every row
  std::vector<std::string> ShownNames;
};

}  // namespace kestrine
