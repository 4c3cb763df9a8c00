/*
 * Turns the table of kinds into words for the reader: the names that share one need of reference
 * texts, and one sentence listing the kinds by group. Both functions walk FindingKinds in its own
 * order, so a new row appears here by its flags alone.
 */
#include "check/finding_kinds.h"

namespace kestrine {

std::vector<std::string_view> KindNamesHolding(TTextsHeld texts) {
  std::vector<std::string_view> names;
  for (const TFindingKindRow& row : FindingKinds) {
    // Texts alone decides, so None also gives width and unused-ignore, which KindsSentence puts in
    // later groups.
    if (row.Texts == texts) names.emplace_back(row.Name);
  }
  return names;
}

std::string KindsSentence() {
  std::string sentence = "Kinds:";
  const auto add = [&sentence](auto inGroup, std::string_view before) {
    // The group's heading is written before any row is tested, so it appears even for an empty
    // group.
    sentence += before;
    bool first = true;
    for (const TFindingKindRow& row : FindingKinds) {
      if (!inGroup(row)) continue;
      sentence += first ? " " : ", ";
      first = false;
      sentence += row.Name;
      if (!row.Gloss.empty()) {
        sentence += " (";
        sentence += row.Gloss;
        sentence += ")";
      }
    }
  };
  // Each kind once: a kind that budgets or ignore comments give is in their
  // group alone.
  const auto holding = [](TTextsHeld texts) {
    return [texts](const TFindingKindRow& row) {
      return row.Texts == texts && !row.NeedsBudgets && !row.OfIgnoreComments;
    };
  };
  add(holding(TTextsHeld::None), "");
  add(holding(TTextsHeld::Now), ", and with --texts-from:");
  add(holding(TTextsHeld::NowAndBefore), ", and with --texts-was too:");
  add([](const TFindingKindRow& row) { return row.NeedsBudgets; },
      ", and with a [width] table in the project file:");
  add([](const TFindingKindRow& row) { return row.OfIgnoreComments; },
      ", and in a file with ignore comments:");
  return sentence + ".";
}

}  // namespace kestrine
