#include "json_report.h"

#include <nlohmann/json.hpp>

#include "pane_collector.h"

namespace kestrine {
namespace {

using nlohmann::json;

// Moves the lines into a JSON array rather than copying them: a pane can hold
// every line of a large file.
json ArrayOf(std::vector<std::string>& lines) {
  json::array_t array;
  array.reserve(lines.size());
  for (std::string& line : lines) array.emplace_back(std::move(line));
  lines.clear();
  lines.shrink_to_fit();
  return json(std::move(array));
}

json NumberOrNull(const std::optional<std::int64_t>& number) {
  return number ? json(*number) : json(nullptr);
}

}  // namespace

class TJsonReport::TFileReport : public TLintSink {
 public:
  TFileReport(TJsonReport& report, const std::string& path)
      : Report(report), Path(path), Findings(json::array()) {}

  void OnLine(std::int64_t lineIndex, std::string_view line, const TLineVerdict& verdict,
              const TItems& items) override {
    Panes.OnLine(lineIndex, line, verdict, items);
  }

  void OnFinding(const TFinding& finding) override {
    if (Report.Quiet && !Report.FailOn.Fails(finding.Kind)) return;
    Findings.push_back({{"line", NumberOrNull(finding.Line)},
                        {"column", NumberOrNull(finding.Column)},
                        {"kind", FindingKindName(finding.Kind)},
                        {"key", finding.Key ? json(*finding.Key) : json(nullptr)},
                        {"message", finding.Message}});
  }

  void OnEnd(const TItems& items, const TLintSummary& summary) override {
    Panes.OnEnd(items, summary);
    TPanes& panes = Panes.Panes;
    json entry = json::object();
    entry["path"] = Path;
    json& paneEntry = entry["panes"];
    paneEntry["source"] = ArrayOf(panes.Source);
    paneEntry["conformed"] = ArrayOf(panes.Conform);
    paneEntry["missing"] = ArrayOf(panes.Missing);
    paneEntry["ignored"] = ArrayOf(panes.Ignore);
    paneEntry["duplicate"] = ArrayOf(panes.Duplicate);
    entry["findings"] = std::move(Findings);
    const TReferenceList& reference = Report.Reference;
    entry["summary"] = {
        {"lines", summary.Lines},
        {"conformed", summary.Conformed},
        {"missing", summary.Missing},
        {"ignored", summary.Ignored},
        {"duplicate", summary.Duplicate},
        {"keys_given", summary.KeysGiven()},
        {"keys_total", summary.KeysTotal},
        {"key_list", reference.File ? json(nullptr) : json(BuiltInKeyListVersion())},
        {"reference", reference.File ? json(*reference.File) : json(nullptr)},
        {"fails", Report.FailOn.Fails(summary)},
    };
    // A path or key that is not UTF-8 gets U+FFFD where its bad bytes were.
    Report.WriteEntry(entry.dump(-1, ' ', false, json::error_handler_t::replace));
  }

 private:
  TJsonReport& Report;
  std::string Path;
  TPaneCollector Panes;
  json Findings;
};

TJsonReport::TJsonReport(std::ostream& out, const TReferenceList& reference, bool quiet,
                         const TFailOn& failOn)
    : Out(out), Reference(reference), Quiet(quiet), FailOn(failOn) {}

TJsonReport::~TJsonReport() = default;

std::unique_ptr<TLintSink> TJsonReport::FileReport(const std::string& path) {
  return std::make_unique<TFileReport>(*this, path);
}

// The document's frame around the entries, which the library writes.
void TJsonReport::WriteEntry(const std::string& entry) {
  Out << (AnyEntry ? ",\n" : "{\"files\": [\n") << entry;
  AnyEntry = true;
}

void TJsonReport::Finish() {
  Out << (AnyEntry ? "\n]}\n" : "{\"files\": []}\n");
}

}  // namespace kestrine
