#include "finding.h"

namespace kestrine {

const char* FindingKindName(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::Ignored:
      return "ignored";
    case TFindingKind::Duplicate:
      return "duplicate";
    case TFindingKind::Missing:
      return "missing";
    case TFindingKind::Note:
      return "note";
  }
  return "note";
}

}  // namespace kestrine
