#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "lint_check.h"
#include "lint_options.h"
#include "pane_collector.h"

namespace kestrine {

// One JSON document for all files:
//   {"files": [{"path", "panes": {"source", "conformed", "missing", "ignored",
//   "duplicate"}, "findings": [{"line", "column", "kind", "key", "message"}],
//   "summary": {...}}]}
// Every text in it is valid UTF-8, whatever the bytes of the files or paths.
class TJsonReport {
 public:
  TJsonReport(const TReferenceList& reference, bool quiet, const TFailOn& failOn);
  ~TJsonReport();

  // The report for one file; its entry joins the document when the check ends.
  std::unique_ptr<TLintSink> FileReport(const std::string& path);

  void Write(std::ostream& out) const;

 private:
  class TFileReport;
  struct TDocument;
  std::unique_ptr<TDocument> Document;
};

}  // namespace kestrine
