#include "lsp/document_findings.h"

#include <algorithm>
#include <unordered_map>

#include "ascii.h"
#include "check/baseline.h"
#include "check/fail_on.h"
#include "check/finding.h"
#include "check/lint_check.h"
#include "lsp/document_bytes.h"
#include "report/json_writer.h"
#include "setup/path_names.h"

namespace kestrine {
namespace {

class TFindingCollector : public TLintSink {
 public:
  TFindingCollector(const TFailOn& failOn, TDocumentCheck& check)
      : FailOn(failOn), Check(check) {}

  void OnFinding(const TFindingView& finding) override {
    // The check tells a look-alike's note right after the missing name it
    // resembles.
    std::optional<std::string_view> lookAlikeOf;
    if (finding.Kind == TFindingKind::Note && finding.Line && !finding.Absent) {
      lookAlikeOf = LastMissing;
    }
    LastMissing.reset();
    if (finding.Kind == TFindingKind::Missing) {
      std::string key;
      ForEachKeyPart(finding, [&key](std::string_view part) { key.append(part); });
      LastMissing = Check.Texts.Keep(key);
      if (!finding.Accepted) Check.MissingKeys.push_back(std::move(key));
      return;
    }
    if (finding.Accepted) return;
    Check.Findings.push_back({finding.Kind, FailOn.LevelOf(finding.Kind), finding.Line,
                              KeptMessage(finding), finding.FirstLine, lookAlikeOf});
  }

  void OnEnd(const TItems&, const TLintSummary&) override {
    const std::vector<std::string>& missingKeys = Check.MissingKeys;
    if (missingKeys.empty()) return;
    const std::size_t count = missingKeys.size();
    std::string message =
        std::to_string(count) + (count == 1 ? " key missing: " : " keys missing: ");
    const std::size_t named = std::min(count, kMissingKeysNamed);
    for (std::size_t i = 0; i < named; ++i) {
      message += (i > 0 ? ", '" : "'") + missingKeys[i] + "'";
    }
    if (count > named) message += " and " + std::to_string(count - named) + " more";
    Check.Findings.insert(Check.Findings.begin(),
                          TDocumentFinding{TFindingKind::Missing,
                                           FailOn.LevelOf(TFindingKind::Missing), std::nullopt,
                                           Check.Texts.Keep(ValidUtf8(message)), std::nullopt,
                                           std::nullopt});
  }

 private:
  // The message as valid UTF-8, kept once: every duplicate of a key has the
  // same message, and a large document repeats keys by the thousand.
  std::string_view KeptMessage(const TFindingView& finding) {
    Message.clear();
    ForEachMessagePart(finding, [this](std::string_view part) { Message.append(part); });
    if (!IsAscii(Message)) Message = ValidUtf8(Message);
    if (!finding.FirstLine) return Check.Texts.Keep(Message);
    std::string_view& kept = DuplicateMessages[*finding.FirstLine];
    if (kept != Message) kept = Check.Texts.Keep(Message);
    return kept;
  }

  const TFailOn& FailOn;
  TDocumentCheck& Check;
  std::optional<std::string_view> LastMissing;
  // By the line that first gave the key.
  std::unordered_map<std::int64_t, std::string_view> DuplicateMessages;
  std::string Message;
};

}  // namespace

TDocumentCheck CheckDocument(std::string_view text, const std::optional<std::string>& path,
                             TRunSetup& setup) {
  TDocumentCheck check;
  TFindingCollector collector(setup.Settings.FailOn, check);
  TBaselineRun* baseline = setup.Baseline ? &*setup.Baseline : nullptr;
  if (baseline) baseline->StartFile(path ? WhereFileIs(*path) : std::string("-"));
  setup.Linter->UseBaseline(baseline);
  setup.Linter->Check(DocumentBytes(text, path), collector);
  return check;
}

}  // namespace kestrine
