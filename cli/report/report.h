// What every output format of kestrine-lint is: one report of one run over
// the files, told in order
//
//   StartRun
//   for each file: StartFile, then the check's events (OnLine, OnFinding,
//                  OnEnd at the file's end) or, when the file cannot be read,
//                  FileNotRead instead of OnEnd
//   EndRun
//
// and writing into the run's one output buffer, which the run drains after
// each file.
#pragma once

#include <string>

#include "check/fail_on.h"
#include "check/finding_kinds.h"
#include "check/lint_sink.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "io/input_blocks.h"

namespace kestrine {

// What the reports of a run go by.
struct TReportSettings {
  explicit TReportSettings(const TReferenceList& reference) : Reference(reference) {}

  const TReferenceList& Reference;
  // The reference translation the texts are held against, if any.
  const TReferenceTexts* Texts = nullptr;
  // The reference translation as it was when the files were last brought up
  // to date, if given (with Texts).
  const TReferenceTexts* TextsWas = nullptr;
  TFailOn FailOn;
  // Whether findings are held against a baseline, and whether text and
  // github show the accepted ones.
  bool Baseline = false;
  bool ShowAccepted = false;
  // Whether the project file gives width budgets, against which texts are
  // measured.
  bool Budgets = false;
  bool Colour = false;
  // Only what fails: the findings of the --fail-on kinds.
  bool Quiet = false;
  // The program's version ("1.0.0"), and its line as --version prints it.
  std::string Version;
  std::string VersionLine;
};

// Whether a report counts the kind of row: only where its texts are given.
inline bool CountsKind(const TReportSettings& settings, const TFindingKindRow& row) {
  switch (row.Texts) {
    case TTextsHeld::None:
      return false;
    case TTextsHeld::Now:
      return settings.Texts != nullptr;
    case TTextsHeld::NowAndBefore:
      return settings.Texts != nullptr && settings.TextsWas != nullptr;
  }
  return false;
}

// Whether the run can find the kind at all, and a report counts it: a kind
// held against texts only where they are given, a width only where budgets
// are.
inline bool ReportsKind(const TReportSettings& settings, const TFindingKindRow& row) {
  if (row.NeedsBudgets && !settings.Budgets) return false;
  return row.Texts == TTextsHeld::None || CountsKind(settings, row);
}

class TReport : public TLintSink {
 public:
  virtual void StartRun() {}
  virtual void StartFile(const TLintInput& input) = 0;
  // The file could not be opened, or its reading failed midway, with the
  // error's text; what its events wrote so far stays written.
  virtual void FileNotRead(const TLintInput& /*input*/, const std::string& /*message*/) {}
  // After the last file, with the run's exit status.
  virtual void EndRun(int /*exitStatus*/) {}
};

}  // namespace kestrine
