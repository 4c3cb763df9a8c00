#include "json_report.h"

#include <nlohmann/json.hpp>

namespace kestrine {

using nlohmann::json;

struct TJsonReport::TDocument {
  const TReferenceList& Reference;
  bool Quiet;
  TFailOn FailOn;
  json Files = json::array();
};

class TJsonReport::TFileReport : public TLintSink {
 public:
  TFileReport(TDocument& document, const std::string& path)
      : Document(document), Path(path), Findings(json::array()) {}

  void OnLine(std::int64_t lineIndex, std::string_view line, const TLineVerdict& verdict,
              const TItems& items) override {
    Panes.OnLine(lineIndex, line, verdict, items);
  }

  void OnFinding(const TFinding& finding) override {
    if (Document.Quiet && !Document.FailOn.Fails(finding.Kind)) return;
    json entry;
    entry["line"] = finding.Line ? json(*finding.Line) : json(nullptr);
    entry["column"] = finding.Column ? json(*finding.Column) : json(nullptr);
    entry["kind"] = FindingKindName(finding.Kind);
    entry["key"] = finding.Key ? json(*finding.Key) : json(nullptr);
    entry["message"] = finding.Message;
    Findings.push_back(std::move(entry));
  }

  // The entry joins the document only for a file read to its end.
  void OnEnd(const TItems& items, const TLintSummary& summary) override {
    Panes.OnEnd(items, summary);
    const TPanes& panes = Panes.Panes;
    json entry;
    entry["path"] = Path;
    entry["panes"] = {{"source", panes.Source},
                      {"conformed", panes.Conform},
                      {"missing", panes.Missing},
                      {"ignored", panes.Ignore},
                      {"duplicate", panes.Duplicate}};
    entry["findings"] = std::move(Findings);
    const TReferenceList& reference = Document.Reference;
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
        {"fails", Document.FailOn.Fails(summary)},
    };
    Document.Files.push_back(std::move(entry));
  }

 private:
  TDocument& Document;
  std::string Path;
  TPaneCollector Panes;
  json Findings;
};

TJsonReport::TJsonReport(const TReferenceList& reference, bool quiet, const TFailOn& failOn)
    : Document(new TDocument{reference, quiet, failOn}) {}

TJsonReport::~TJsonReport() = default;

std::unique_ptr<TLintSink> TJsonReport::FileReport(const std::string& path) {
  return std::make_unique<TFileReport>(*Document, path);
}

void TJsonReport::Write(std::ostream& out) const {
  // A path or key that is not UTF-8 gets U+FFFD where its bad bytes were.
  out << json{{"files", Document->Files}}.dump(2, ' ', false, json::error_handler_t::replace)
      << '\n';
}

}  // namespace kestrine
