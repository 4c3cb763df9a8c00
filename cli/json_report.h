#pragma once

#include <array>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "lint_check.h"
#include "lint_options.h"
#include "output_buffer.h"

namespace kestrine {

// One JSON document for all files, each file's entry on a line of its own:
//   {"files": [{"findings": [{"column", "key", "kind", "line", "message"}],
//   "panes": {"conformed", "duplicate", "ignored", "missing", "source"},
//   "path", "summary": {..., "texts": null or {"reference", "empty",
//   "placeholders", "edges", "untranslated"}}}]}
// An entry is written as its file is read: the findings as they are found,
// the panes, which come after them, wait in memory while they are small and in
// a temporary file beyond that. A file that cannot be opened has no entry;
// one whose reading fails midway has what was read, and "summary": null.
// Every text in the document is valid UTF-8, whatever the bytes of the files
// or paths.
class TJsonReport {
 public:
  // texts: the reference translation the texts are held against, if any; the
  // summary then counts the text findings under "texts".
  TJsonReport(TOutputBuffer& out, const TReferenceList& reference, bool quiet,
              const TFailOn& failOn, const TReferenceTexts* texts = nullptr);
  ~TJsonReport();
  TJsonReport(const TJsonReport&) = delete;
  TJsonReport& operator=(const TJsonReport&) = delete;

  // The report for one file, until the next call.
  TLintSink& FileReport(const std::string& path);
  // Closes the entry of the file whose reading failed, if it has one.
  void Abandon();

  // Closes the document; call once, after the last file.
  void Finish();

 private:
  class TFileReport;
  void StartEntry();

  TOutputBuffer& Out;
  const TReferenceList& Reference;
  bool Quiet;
  TFailOn FailOn;
  const TReferenceTexts* Texts;
  bool AnyEntry = false;
  // Each kind's word, by the kind's value.
  std::array<std::string_view, std::size(AllFindingKinds)> KindNames;
  std::unique_ptr<TFileReport> File;
};

}  // namespace kestrine
