#include "lsp/document_findings.h"

#include <algorithm>

#include "check/baseline.h"
#include "check/fail_on.h"
#include "check/finding.h"
#include "check/lint_check.h"
#include "language_file_reader.h"
#include "lsp/document_bytes.h"
#include "settings/path_names.h"

namespace kestrine {
namespace {

class TFindingCollector : public TLintSink {
 public:
  TFindingCollector(const TFailOn& failOn, TDocumentCheck& check)
      : FailOn(failOn), Findings(check.Findings), MissingKeys(check.MissingKeys) {}

  void OnFinding(const TFindingView& finding) override {
    // The check tells a look-alike's note right after the missing name it
    // resembles.
    std::optional<std::string> lookAlikeOf;
    if (finding.Kind == TFindingKind::Note && finding.Line && !finding.Absent) {
      lookAlikeOf = std::move(LastMissing);
    }
    LastMissing.reset();
    std::string key;
    ForEachKeyPart(finding, [&key](std::string_view part) { key.append(part); });
    if (finding.Kind == TFindingKind::Missing) {
      LastMissing = key;
      if (!finding.Accepted) MissingKeys.push_back(std::move(key));
      return;
    }
    if (finding.Accepted) return;
    TDocumentFinding found{finding.Kind, FailOn.LevelOf(finding.Kind), finding.Line, {},
                           {},           std::move(lookAlikeOf)};
    ForEachMessagePart(finding, [&found](std::string_view part) { found.Message.append(part); });
    if (finding.Kind == TFindingKind::Duplicate) Duplicates.push_back({Findings.size(), key});
    Findings.push_back(std::move(found));
  }

  void OnEnd(const TItems& items, const TLintSummary&) override {
    for (const auto& [index, key] : Duplicates) {
      const std::int64_t item = items.Find(NarrowFromUtf8(key));
      if (item >= 0 && items[item].LineIndex >= 0) {
        Findings[index].FirstLine = items[item].LineIndex + 1;
      }
    }
    if (MissingKeys.empty()) return;
    const std::size_t count = MissingKeys.size();
    std::string message =
        std::to_string(count) + (count == 1 ? " key missing: " : " keys missing: ");
    const std::size_t named = std::min(count, kMissingKeysNamed);
    for (std::size_t i = 0; i < named; ++i) {
      message += (i > 0 ? ", '" : "'") + MissingKeys[i] + "'";
    }
    if (count > named) message += " and " + std::to_string(count - named) + " more";
    Findings.insert(Findings.begin(),
                    TDocumentFinding{TFindingKind::Missing, FailOn.LevelOf(TFindingKind::Missing),
                                     std::nullopt, message, std::nullopt, std::nullopt});
  }

 private:
  const TFailOn& FailOn;
  std::vector<TDocumentFinding>& Findings;
  std::vector<std::pair<std::size_t, std::string>> Duplicates;
  std::vector<std::string>& MissingKeys;
  std::optional<std::string> LastMissing;
};

}  // namespace

TDocumentCheck CheckDocument(std::string_view text, const std::optional<std::string>& path,
                             TDocumentSettings& settings) {
  TDocumentCheck check;
  TFindingCollector collector(settings.Options.FailOn, check);
  TBaselineRun* baseline = settings.Baseline ? &*settings.Baseline : nullptr;
  if (baseline) baseline->StartFile(path ? WhereFileIs(*path) : std::string("-"));
  settings.Linter->UseBaseline(baseline);
  settings.Linter->Check(DocumentBytes(text, path), collector);
  return check;
}

}  // namespace kestrine
