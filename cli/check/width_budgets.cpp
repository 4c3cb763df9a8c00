/*
 * Picks for each name the matching row with the most specific pattern, then turns that row into a
 * number of cells. A row without a number takes the width of the reference's text, counted part by
 * part. The result points into budgets.Rows, which must therefore outlive it unchanged.
 */
#include "check/width_budgets.h"

#include <algorithm>
#include <tuple>

#include "check/name_pattern.h"
#include "check/text_cells.h"
#include "language_file_reader.h"

namespace kestrine {
namespace {

// How specific a pattern is; the larger wins.
std::tuple<std::int64_t, std::int64_t> Specificity(std::string_view pattern) {
  // Tuples compare left to right, so stars matter only between equal character counts, and are
  // negated so that fewer win: "menu_*" gives {5, -1} and beats "*_*" with {1, -2}.
  std::int64_t characters = 0, stars = 0;
  for (const char byte : pattern) {
    if (byte == '*') ++stars;
    // A UTF-8 character is counted by its first byte.
    const bool continuation = (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    if (byte != '*' && byte != '?' && !continuation) ++characters;
  }
  return {characters, -stars};
}

}  // namespace

TBudgetsByItem BudgetsByItem(const TWidthBudgets& budgets, const std::vector<TNarrowText>& names,
                             const TReferenceTexts* texts, TNarrowCoverage& coverage) {
  // A key is read as narrow text: so is the pattern held against it.
  std::vector<TNarrowText> patterns;
  patterns.reserve(budgets.Rows.size());
  for (const TWidthBudget& row : budgets.Rows) patterns.push_back(NarrowFromUtf8(row.Pattern));
  std::vector<bool> used(budgets.Rows.size(), false);
  TBudgetsByItem byItem;
  byItem.Items.resize(names.size());
  for (std::size_t item = 0; item < names.size(); ++item) {
    const TWidthBudget* best = nullptr;
    std::tuple<std::int64_t, std::int64_t> bestSpecificity;
    for (std::size_t i = 0; i < patterns.size(); ++i) {
      if (!NameMatches(patterns[i], names[item])) continue;
      // Set for a row that loses to a more specific one too: Unmatched is about patterns that
      // match no name.
      used[i] = true;
      const auto specificity = Specificity(budgets.Rows[i].Pattern);
      // Strictly greater, so of equally specific rows the earlier one stays.
      if (best == nullptr || specificity > bestSpecificity) {
        best = &budgets.Rows[i];
        bestSpecificity = specificity;
      }
    }
    if (best == nullptr) continue;
    if (best->Cells) {
      byItem.Items[item] = {*best->Cells, best};
      continue;
    }
    const TReferenceText* reference = texts ? texts->Find(names[item]) : nullptr;
    // The item keeps its default null Row, the same as when no pattern matches.
    if (reference == nullptr) continue;
    TCellCount cells(coverage);
    reference->ForEachPart([&cells](std::u16string_view units) { cells.Add(units); });
    byItem.Items[item] = {cells.Cells(), best};
  }
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (!used[i]) byItem.Unmatched.push_back(&budgets.Rows[i]);
  }
  return byItem;
}

}  // namespace kestrine
