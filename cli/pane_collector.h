#pragma once

#include <string>
#include <vector>

#include "lint_check.h"

namespace kestrine {

// The five panes as the window fills them, one entry per line, in UTF-8.
struct TPanes {
  std::vector<std::string> Source, Conform, Missing, Ignore, Duplicate;
};

// Fills the panes with the window's own formatting as the lines come.
class TPaneCollector : public TLintSink {
 public:
  void OnLine(std::int64_t lineIndex, std::string_view line, const TLineVerdict& verdict,
              const TItems& items) override;
  void OnFinding(const TFinding&) override {}
  void OnEnd(const TItems& items, const TLintSummary& summary) override;

  TPanes Panes;
};

}  // namespace kestrine
