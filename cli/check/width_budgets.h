// How many cells a key's text may take on the device, as the project file's
// [width] table gives it: key patterns, each with a number of cells or the
// width of the reference translation's text for the same key. A cell is a
// byte of the text in Shift-JIS, as the window converts it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check/narrow_coverage.h"
#include "check/reference_texts.h"
#include "narrow_text.h"

namespace kestrine {

// One row of the table, as the project file gives it.
struct TWidthBudget {
  std::string Pattern;  // UTF-8
  // None: no wider than the reference's text for the key.
  std::optional<std::int64_t> Cells;
  std::int64_t Line = 0;  // in the project file
};

struct TWidthBudgets {
  // The project file that gives them, as the run names it.
  std::string ProjectFile;
  std::vector<TWidthBudget> Rows;  // in the file's order
};

// The budget a key-list entry has, and the row it comes from.
struct TItemBudget {
  std::int64_t Cells = 0;
  const TWidthBudget* Row = nullptr;  // none: the entry has no budget
};

// Each entry's budget, by the entry's index in the key list. Of the rows whose
// pattern matches a name, the most specific wins: the one with the most
// characters other than "*" and "?", then the one with fewer "*", then the
// first in the file. An entry whose reference budget finds no reference text
// has none.
struct TBudgetsByItem {
  std::vector<TItemBudget> Items;
  // The rows that match no name of the key list, in the file's order.
  std::vector<const TWidthBudget*> Unmatched;
};

TBudgetsByItem BudgetsByItem(const TWidthBudgets& budgets, const std::vector<TNarrowText>& names,
                             const TReferenceTexts* texts, TNarrowCoverage& coverage);

}  // namespace kestrine
