/*
 * Keeps the edits of findings whose kinds were asked for, in the order they arrive. OnFinding
 * remembers just the finding before, so a note must directly follow its parent to alter the
 * parent's edit.
 */
#include "check/fix_collector.h"

namespace kestrine {

void TFixCollector::OnFinding(const TFindingView& finding) {
  const std::optional<TFindingId> parent = finding.Row().Parent;
  const bool followsParent = parent && parent == LastId && LastEdit != kNoEdit;
  if (followsParent && finding.Edit && Kinds[KindIndex(finding.Kind)]) {
    Taken[LastEdit].Bytes.resize(LastLineEndFirst);
  }
  LastId = finding.Id;
  // Cleared before the return below, so a note after a skipped finding cannot cut an older edit.
  LastEdit = kNoEdit;
  // What an ignore comment says is meant stays as it is.
  if (!finding.Edit || !Kinds[KindIndex(finding.Kind)] || finding.Suppressed) return;
  LastEdit = Taken.size();
  LastLineEndFirst = finding.Edit->LineEndFirst;
  Taken.push_back({finding.Edit->Replaced, std::string(finding.Edit->Bytes)});
}

TKindSet FixableKinds() {
  TKindSet kinds;
  for (const TFindingRow& row : FindingRows) {
    if (row.Fix != TFixKind::None) kinds.set(KindIndex(row.Kind));
  }
  return kinds;
}

}  // namespace kestrine
