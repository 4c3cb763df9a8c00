#include "lsp/document_findings.h"

#include "check/baseline.h"
#include "check/fail_on.h"
#include "check/finding.h"
#include "check/lint_check.h"
#include "language_file_reader.h"
#include "settings/path_names.h"

namespace kestrine {
namespace {

class TFindingCollector : public TLintSink {
 public:
  TFindingCollector(const TFailOn& failOn, std::vector<TDocumentFinding>& findings)
      : FailOn(failOn), Findings(findings) {}

  void OnFinding(const TFindingView& finding) override {
    if (finding.Accepted) return;
    std::string key;
    ForEachKeyPart(finding, [&key](std::string_view part) { key.append(part); });
    if (finding.Kind == TFindingKind::Missing) {
      if (MissingNames.size() < kMissingKeysNamed) MissingNames.push_back("'" + key + "'");
      ++MissingCount;
      return;
    }
    TDocumentFinding found{finding.Kind, FailOn.LevelOf(finding.Kind), finding.Line, {}, {}};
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
    if (MissingCount == 0) return;
    std::string message =
        std::to_string(MissingCount) + (MissingCount == 1 ? " key missing: " : " keys missing: ");
    for (std::size_t i = 0; i < MissingNames.size(); ++i) {
      message += (i > 0 ? ", " : "") + MissingNames[i];
    }
    if (MissingCount > static_cast<std::int64_t>(MissingNames.size())) {
      message += " and " +
                 std::to_string(MissingCount - static_cast<std::int64_t>(MissingNames.size())) +
                 " more";
    }
    Findings.insert(Findings.begin(),
                    TDocumentFinding{TFindingKind::Missing, FailOn.LevelOf(TFindingKind::Missing),
                                     std::nullopt, message, std::nullopt});
  }

 private:
  const TFailOn& FailOn;
  std::vector<TDocumentFinding>& Findings;
  std::vector<std::pair<std::size_t, std::string>> Duplicates;
  std::vector<std::string> MissingNames;
  std::int64_t MissingCount = 0;
};

}  // namespace

std::vector<TDocumentFinding> FindingsOf(std::string_view text,
                                         const std::optional<std::string>& path,
                                         TDocumentSettings& settings) {
  std::vector<TDocumentFinding> findings;
  TFindingCollector collector(settings.Options.FailOn, findings);
  TBaselineRun* baseline = settings.Baseline ? &*settings.Baseline : nullptr;
  if (baseline) baseline->StartFile(path ? WhereFileIs(*path) : std::string("-"));
  settings.Linter->UseBaseline(baseline);
  settings.Linter->Check(
      [text](const TBlockSink& onBlock) {
        if (!text.empty()) onBlock(text.data(), text.size());
      },
      collector);
  return findings;
}

}  // namespace kestrine
