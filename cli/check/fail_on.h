// Which kinds of finding fail a file (exit status 1): a set over the kinds
// table.
#pragma once

#include <bitset>

#include "check/finding_kinds.h"

namespace kestrine {

class TFailOn {
 public:
  // The kinds that fail by default.
  TFailOn() {
    for (const TFindingKindRow& row : FindingKinds) Kinds[KindIndex(row.Kind)] = row.FailsByDefault;
  }

  static TFailOn None() {
    TFailOn none;
    none.Kinds.reset();
    return none;
  }

  void Add(TFindingKind kind) { Kinds.set(KindIndex(kind)); }

  bool Fails(TFindingKind kind) const { return Kinds[KindIndex(kind)]; }

  // Whether the file's summary counts a finding of a kind that fails, and
  // that no baseline accepted and no ignore comment silenced.
  bool Fails(const TLintSummary& summary) const {
    for (const TFindingKindRow& row : FindingKinds) {
      if (row.Counter == nullptr || !Fails(row.Kind)) continue;
      if (summary.Standing(row.Kind) > 0) return true;
    }
    return false;
  }

  // How a finding of the kind is reported: an error where it fails, else at
  // its kind's level.
  TFindingLevel LevelOf(TFindingKind kind) const {
    return Fails(kind) ? TFindingLevel::Error : KindRow(kind).Level;
  }

 private:
  std::bitset<kFindingKindCount> Kinds;
};

}  // namespace kestrine
