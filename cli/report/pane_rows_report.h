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
  void OnLine(std::int64_t lineIndex, std::string_view line, const TLineVerdict& verdict,
              const TItems& items) override;
  void OnLongLine(std::int64_t lineIndex, const TLongText& line, const TLineVerdict& verdict,
                  const TItems& items) override;
  // The missing rows, then OnPanesEnd.
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

 protected:
  // One row of a pane, formatted as the window formats it, as UTF-8.
  virtual void OnRow(TPaneKind pane, std::string_view utf8) = 0;
  // A row of a line too long to hold: prefix, then the text a part at a time.
  // A writer that does not mind holding it takes it whole, as OnRow.
  virtual void OnLongRow(TPaneKind pane, std::string_view prefix, const TLongText& text);
  virtual void OnPanesEnd(const TLintSummary& summary) = 0;

 protected:
  // The name of entry index as the window shows it, in UTF-8.
  const std::string& ShownName(const TItems& items, std::int64_t index);

 private:
  void DuplicateRow(std::int64_t lineNumber, const TLineVerdict& verdict, const TItems& items);

  std::string Row;  // used again for every row
  std::vector<std::string> ShownNames;
};

}  // namespace kestrine
