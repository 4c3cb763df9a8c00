// The check run: one language file checked against the reference names.
//
//   dialog -> path -> ReadLanguageFile -> SourceLines -> CheckLine per line
//          -> conformed / ignored / duplicate panes; unseen names -> missing pane
//
// It owns the reference table and the lines, which outlive the run so the
// window can be looked at afterwards.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "items.h"
#include "main_view.h"
#include "narrow_text.h"
#include "pane_rows.h"

namespace kestrine {

class TCheckRun {
 public:
  // The whole check, run while the main window is created. Errors of the file
  // layer (TFileError) leave it where they arise; the panes filled by then stay.
  void FormCreate(TMainView& main);

  const TItems& Items() const { return Table; }
  const std::vector<TNarrowText>& SourceLines() const { return Lines; }

 private:
  // Sorts one line into the pending conformed, ignored or duplicate rows.
  void CheckLine(std::int64_t lineIndex, std::string_view line);

  TItems Table;
  std::vector<TNarrowText> Lines;
  TPaneRows ConformRows, IgnoreRows, DuplicateRows;
};

}  // namespace kestrine
