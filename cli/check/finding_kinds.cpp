#include "check/finding_kinds.h"

namespace kestrine {

std::vector<std::string_view> KindNamesHolding(TTextsHeld texts) {
  std::vector<std::string_view> names;
  for (const TFindingKindRow& row : FindingKinds) {
    if (row.Texts == texts) names.emplace_back(row.Name);
  }
  return names;
}

std::string KindsSentence() {
  std::string sentence = "Kinds:";
  const auto add = [&sentence](TTextsHeld texts, bool budgets, std::string_view before) {
    sentence += before;
    bool first = true;
    for (const TFindingKindRow& row : FindingKinds) {
      if (row.Texts != texts || row.NeedsBudgets != budgets) continue;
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
  add(TTextsHeld::None, false, "");
  add(TTextsHeld::Now, false, ", and with --texts-from:");
  add(TTextsHeld::NowAndBefore, false, ", and with --texts-was too:");
  add(TTextsHeld::None, true, ", and with a [width] table in the project file:");
  return sentence + ".";
}

}  // namespace kestrine
