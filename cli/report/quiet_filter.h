// --quiet in front of any report: only the findings of the kinds that fail
// reach it. Everything else passes as it is.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "report/report.h"

namespace kestrine {

// Owns the report behind it and forwards every event. Several of TReport's methods do nothing by
// default, so one added there must be forwarded here too, or its calls stop at the filter without
// an error.
class TQuietFilter final : public TReport {
 public:
  TQuietFilter(std::unique_ptr<TReport> report, const TFailOn& failOn)
      : Report(std::move(report)), FailOn(failOn) {}

  bool WantsLines() const override { return Report->WantsLines(); }
  bool WantsFindings() const override { return Report->WantsFindings(); }
  void StartRun() override { Report->StartRun(); }
  void StartFile(const TLintInput& input) override { Report->StartFile(input); }
  void OnLine(std::int64_t lineIndex, const TPartedText& utf8, const TLineVerdict& verdict,
              const TItems& items) override {
    Report->OnLine(lineIndex, utf8, verdict, items);
  }
  void OnFinding(const TFindingView& finding) override {
    // A finding set aside is dropped even when its kind fails. The summary in OnEnd is not
    // filtered, so its counts still include what is dropped here.
    if (FailOn.Fails(finding.Kind) && !finding.SetAside()) Report->OnFinding(finding);
  }
  void OnEnd(const TItems& items, const TLintSummary& summary) override {
    Report->OnEnd(items, summary);
  }
  void FileNotRead(const TLintInput& input, const std::string& message) override {
    Report->FileNotRead(input, message);
  }
  void EndRun(int exitStatus) override { Report->EndRun(exitStatus); }

 private:
  std::unique_ptr<TReport> Report;
  // A copy, so the filter itself does not depend on the caller's object.
  TFailOn FailOn;
};

}  // namespace kestrine
