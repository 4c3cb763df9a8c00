// One language file checked as the window checks it, line by line as its bytes
// arrive, with the notes that only this program gives:
//
//   blocks -> whole lines, or TLineSplitter -> SortRawLine -> lines, findings
//          -> TRawLineHints (the same bytes, raw)           -> notes
//   unknown keys -> TLookAlikeKeys -> "did you mean" beside the missing keys
//   conformed lines -> CompareWithReference (the reference translation's
//                      text for the key, when one is given) -> text findings
//
// Nothing is kept per line: what a report needs, it takes as it goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "check/line.h"
#include "check/lint_sink.h"
#include "check/long_text.h"
#include "check/look_alike_keys.h"
#include "check/narrow_coverage.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "check/width_budgets.h"
#include "io/input_blocks.h"
#include "items.h"
#include "line_sorting.h"

namespace kestrine {

class TBaselineRun;

// Hands a file's bytes over block by block, as ReadInputBlocks does.
using TBlockSource = std::function<void(const TBlockSink& onBlock)>;

class TLinter {
 public:
  // texts: the reference translation to hold conformed texts against, if any;
  // textsWas: the same as it was when the files were last brought up to date;
  // widths: the budgets of the conformed texts' widths, if any.
  explicit TLinter(const TReferenceList& reference, const TReferenceTexts* texts = nullptr,
                   const TReferenceTexts* textsWas = nullptr,
                   std::optional<TWidthBudgets> widths = std::nullopt);

  // Checks one file; throws TFileError when it cannot be opened or read.
  TLintSummary Check(const TLintInput& input, TLintSink& sink);
  // The same for bytes from elsewhere, in blocks of any size.
  TLintSummary Check(const TBlockSource& blocks, TLintSink& sink);

  // How long a line may grow in memory before it waits in a temporary file
  // and is read back a part at a time: a line of any length is checked in
  // the same memory, and reported the same either way.
  void HoldLinesUpTo(std::size_t bytes) { HeldLineLimit = bytes; }

  // The baseline the findings are held against, and recorded for, if any;
  // its file is started by the caller.
  void UseBaseline(TBaselineRun* baseline) { Baseline = baseline; }

  // The width budgets' rows whose pattern matches no name of the key list.
  std::vector<const TWidthBudget*> WidthsMatchingNoKey() const {
    return Budgets ? Budgets->Unmatched : std::vector<const TWidthBudget*>();
  }

 private:
  const TReferenceTexts* Texts;
  const TReferenceTexts* TextsWas;
  // The key table as every file starts it: built once, copied for each file.
  TItems Unseen;
  TLookAlikeNames LookAlikeNames;
  TNarrowCoverage Coverage;
  std::optional<TWidthBudgets> Widths;
  // Each entry's budget, worked out once for every file.
  std::optional<TBudgetsByItem> Budgets;
  std::size_t HeldLineLimit = TLine::kMemoryLimit;
  TBaselineRun* Baseline = nullptr;
};

}  // namespace kestrine
