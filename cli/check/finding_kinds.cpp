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
  const auto add = [&sentence](TTextsHeld texts, std::string_view before) {
    sentence += before;
    bool first = true;
    for (const TFindingKindRow& row : FindingKinds) {
      if (row.Texts != texts) continue;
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
  add(TTextsHeld::None, "");
  add(TTextsHeld::Now, ", and with --texts-from:");
  add(TTextsHeld::NowAndBefore, ", and with --texts-was too:");
  return sentence + ".";
}

}  // namespace kestrine
