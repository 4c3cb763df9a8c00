#include "check/fix_collector.h"

namespace kestrine {

void TFixCollector::OnFinding(const TFindingView& finding) {
  const std::optional<TFindingId> parent = finding.Row().Parent;
  const std::size_t parentEdit = parent && parent == LastId ? LastEdit : kNoEdit;
  LastId = finding.Id;
  LastEdit = kNoEdit;
  if (!finding.Edit || !Kinds[KindIndex(finding.Kind)]) return;
  TFileEdit edit{finding.Edit->Replaced, std::string(finding.Edit->Bytes)};
  if (parentEdit != kNoEdit) {
    // The parent's edit may begin with the line end the file's last line
    // lacks: that stays.
    TFileEdit& replaced = Taken[parentEdit];
    const bool endsTheLastLine = replaced.Bytes.compare(0, 2, "\r\n") == 0;
    replaced.Bytes = endsTheLastLine ? "\r\n" : "";
  }
  LastEdit = Taken.size();
  Taken.push_back(std::move(edit));
}

TKindSet FixableKinds() {
  TKindSet kinds;
  for (const TFindingRow& row : FindingRows) {
    if (row.Fix != TFixKind::None) kinds.set(KindIndex(row.Kind));
  }
  return kinds;
}

}  // namespace kestrine
