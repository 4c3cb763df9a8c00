// The edits that mend a file's findings of the kinds asked for, as the check
// hands them over. A note's fix stands in for its parent's: a look-alike key
// given the name it resembles is that name no longer missing, so its line is
// not appended as well.
#pragma once

#include <cstddef>
#include <vector>

#include "check/file_edits.h"
#include "check/lint_sink.h"

namespace kestrine {

class TFixCollector : public TLintSink {
 public:
  explicit TFixCollector(TKindSet kinds) : Kinds(kinds) {}

  bool WantsPlaces() const override { return true; }
  void OnFinding(const TFindingView& finding) override;
  void OnEnd(const TItems&, const TLintSummary&) override {}

  const std::vector<TFileEdit>& Edits() const { return Taken; }

 private:
  TKindSet Kinds;
  std::vector<TFileEdit> Taken;
  // Where the last finding's edit stands in Taken, and its row: the parent
  // of a note that follows it.
  static constexpr std::size_t kNoEdit = static_cast<std::size_t>(-1);
  std::size_t LastEdit = kNoEdit;
  std::size_t LastLineEndFirst = 0;
  std::optional<TFindingId> LastId;
};

// The kinds whose findings may carry a fix, as --fix names them.
TKindSet FixableKinds();

}  // namespace kestrine
