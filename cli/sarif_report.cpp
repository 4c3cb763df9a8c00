/*
 * Streams a lint run as one JSON document through a single shared writer, so the order of calls is
 * the order of the output. The constructor opens the log and the run, writes the rule table and
 * leaves the results array open. Each file then gets a sink that appends its findings to that
 * array as they arrive. Files that could not be read are only remembered, because their
 * notifications belong after the results. Finish closes the array, writes the invocation and
 * closes everything still open.
 */
#include "sarif_report.h"

#include "file_uri.h"

namespace kestrine {
namespace {

constexpr const char* kSchema = "https://json.schemastore.org/sarif-2.1.0.json";

// The fail setting is asked first, so a note-level kind that is set to fail is written as "error",
// not "note".
const char* LevelOf(TFindingKind kind, const TFailOn& failOn) {
  if (failOn.Fails(kind)) return "error";
  return IsNoteLevel(kind) ? "note" : "warning";
}

// A kind's position in AllFindingKinds, counted from 0: the third kind gives 2. The constructor
// writes its rules by walking the same list, so the index points at the right rule only while both
// use that order.
int RuleIndex(TFindingKind kind) {
  int index = 0;
  for (const TFindingKind each : AllFindingKinds) {
    if (each == kind) return index;
    ++index;
  }
  return 0;
}

}  // namespace

class TSarifReport::TFileReport : public TLintSink {
 public:
  TFileReport(TSarifReport& report, const TLintInput& input) : Report(report), Input(input) {}

  void OnFinding(const TFindingView& finding) override {
    // Leaves before the object is opened, so a skipped finding puts nothing into the results
    // array.
    if (Report.Quiet && !Report.FailOn.Fails(finding.Kind)) return;
    TJsonWriter& w = Report.Writer;
    w.StartObject();
    w.Key("ruleId");
    w.String(FindingKindName(finding.Kind));
    w.Key("ruleIndex");
    w.Int(RuleIndex(finding.Kind));
    w.Key("level");
    w.String(LevelOf(finding.Kind, Report.FailOn));
    w.Key("message");
    Report.WriteMessage(finding.Message);
    w.Key("locations");
    w.StartArray();
    w.StartObject();
    w.Key("physicalLocation");
    w.StartObject();
    Report.WriteArtifactLocation(Input);
    // A finding without a line still gets a location, which then names the file alone.
    if (finding.Line) {
      w.Key("region");
      w.StartObject();
      w.Key("startLine");
      w.Int64(*finding.Line);
      w.EndObject();
    }
    w.EndObject();
    w.EndObject();
    w.EndArray();
    w.EndObject();
    Report.Out.Put('\n');
    Report.Out.EndRecord();
  }
  // Nothing is left to close here: OnFinding completes each result itself, and the results array
  // stays open for the next file.
  void OnEnd(const TItems&, const TLintSummary&) override {}

 private:
  TSarifReport& Report;
  TLintInput Input;
};

TSarifReport::TSarifReport(TOutputBuffer& out, bool quiet, const TFailOn& failOn)
    : Out(out), Stream(out), Writer(Stream), Quiet(quiet), FailOn(failOn) {
  TJsonWriter& w = Writer;
  w.StartObject();
  w.Key("$schema");
  w.String(kSchema);
  w.Key("version");
  w.String("2.1.0");
  w.Key("runs");
  w.StartArray();
  w.StartObject();
  w.Key("tool");
  w.StartObject();
  w.Key("driver");
  w.StartObject();
  w.Key("name");
  w.String("kestrine-lint");
  w.Key("version");
  w.String(KESTRINE_LINT_VERSION);
  w.Key("semanticVersion");
  w.String(KESTRINE_LINT_VERSION);
  w.Key("fullName");
  WriteAnyString(w, LintVersionLine());
  w.Key("rules");
  w.StartArray();
  for (const TFindingKind kind : AllFindingKinds) {
    w.StartObject();
    w.Key("id");
    w.String(FindingKindName(kind));
    w.Key("name");
    w.String(FindingKindName(kind));
    w.Key("shortDescription");
    WriteMessage(FindingKindTitle(kind));
    w.Key("defaultConfiguration");
    w.StartObject();
    w.Key("level");
    w.String(LevelOf(kind, FailOn));
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
  w.Key("results");
  w.StartArray();
  Out.Put('\n');
  Out.EndRecord();
}

// Defined here, where TFileReport is complete, since destroying the unique_ptr to it needs the
// full type.
TSarifReport::~TSarifReport() = default;

// {"text": ...}, as SARIF writes every message.
void TSarifReport::WriteMessage(std::string_view bytes) {
  Writer.StartObject();
  Writer.Key("text");
  WriteAnyString(Writer, bytes);
  Writer.EndObject();
}

// Where a file's results are: its URI, or for standard input a description.
void TSarifReport::WriteArtifactLocation(const TLintInput& input) {
  Writer.Key("artifactLocation");
  Writer.StartObject();
  if (input.IsStandardInput()) {
    Writer.Key("description");
    WriteMessage("standard input");
  } else {
    Writer.Key("uri");
    WriteString(Writer, FileUri(input.Path));  // plain ASCII
  }
  Writer.EndObject();
}

TLintSink& TSarifReport::FileReport(const TLintInput& input) {
  // The assignment destroys the previous file's sink, so a reference to it must no longer be used.
  File = std::make_unique<TFileReport>(*this, input);
  return *File;
}

void TSarifReport::FileNotRead(const TLintInput& input, const std::string& message) {
  NotRead.push_back({input, message});
}

void TSarifReport::Finish(int exitStatus) {
  TJsonWriter& w = Writer;
  // Ends the results array that the constructor left open.
  w.EndArray();
  w.Key("invocations");
  w.StartArray();
  w.StartObject();
  w.Key("executionSuccessful");
  // Depends on unread files alone: a run whose findings give a failing exit status still counts as
  // successful.
  w.Bool(NotRead.empty());
  w.Key("exitCode");
  w.Int(exitStatus);
  w.Key("toolExecutionNotifications");
  w.StartArray();
  for (const TNotRead& file : NotRead) {
    w.StartObject();
    w.Key("level");
    w.String("error");
    w.Key("message");
    WriteMessage(file.Message);
    w.Key("locations");
    w.StartArray();
    w.StartObject();
    w.Key("physicalLocation");
    w.StartObject();
    WriteArtifactLocation(file.Input);
    w.EndObject();
    w.EndObject();
    w.EndArray();
    w.EndObject();
  }
  // From here the closings run inside out: notifications, invocation, invocations, run, runs, log.
  w.EndArray();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  w.EndArray();
  w.EndObject();
  Out.Put('\n');
  Out.EndRecord();
}

}  // namespace kestrine
