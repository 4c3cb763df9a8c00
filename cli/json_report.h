#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "lint_check.h"
#include "lint_options.h"

namespace kestrine {

// One JSON document for all files, each file's entry on a line of its own:
//   {"files": [{"path", "panes": {"source", "conformed", "missing", "ignored",
//   "duplicate"}, "findings": [{"line", "column", "kind", "key", "message"}],
//   "summary": {...}}]}
// An entry is written as soon as its file has been read to the end, and only
// then; a file that cannot be read has none. Every text in the document is
// valid UTF-8, whatever the bytes of the files or paths.
class TJsonReport {
 public:
  TJsonReport(std::ostream& out, const TReferenceList& reference, bool quiet,
              const TFailOn& failOn);
  ~TJsonReport();
  TJsonReport(const TJsonReport&) = delete;
  TJsonReport& operator=(const TJsonReport&) = delete;

  // The report for one file.
  std::unique_ptr<TLintSink> FileReport(const std::string& path);

  // Closes the document; call once, after the last file.
  void Finish();

 private:
  class TFileReport;
  void WriteEntry(const std::string& entry);

  std::ostream& Out;
  const TReferenceList& Reference;
  bool Quiet;
  TFailOn FailOn;
  bool AnyEntry = false;
};

}  // namespace kestrine
