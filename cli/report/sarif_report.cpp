/*
 * Streams one JSON document across the whole run: StartRun writes the tool and its rules and
 * leaves the results array open, each OnFinding adds an element, and EndRun closes the array and
 * everything around it. The calls must come in that order, and without EndRun the log is not valid
 * JSON. Files that could not be read are collected until EndRun, because their notifications
 * belong outside the results. Writer and the direct writes to Out share one buffer, so their order
 * is the order of the text.
 */
#include "report/sarif_report.h"

#include "report/finding_words.h"

#include "report/file_uri.h"

namespace kestrine {
namespace {

constexpr const char* kSchema = "https://json.schemastore.org/sarif-2.1.0.json";

const char* LevelName(TFindingLevel level) {
  switch (level) {
    case TFindingLevel::Error:
      return "error";
    case TFindingLevel::Warning:
      return "warning";
    case TFindingLevel::Note:
      return "note";
  }
  return "note";
}

// A kind's rule stands at the kind's row.
int RuleIndex(TFindingKind kind) {
  return static_cast<int>(KindIndex(kind));
}

// A file's URI; standard input has none.
std::string UriOf(const TLintInput& input) {
  return input.IsStandardInput() ? std::string() : FileUri(input.Path);
}

}  // namespace

TSarifReport::TSarifReport(TOutputBuffer& out, const TReportSettings& settings)
    : Out(out), Settings(settings), Stream(out), Writer(Stream) {}

void TSarifReport::StartRun() {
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
  WriteString(w, Settings.Version);
  w.Key("semanticVersion");
  WriteString(w, Settings.Version);
  w.Key("fullName");
  WriteAnyString(w, Settings.VersionLine);
  w.Key("rules");
  w.StartArray();
  // Every kind gets a rule, even one this run cannot report. Results refer to rules by position,
  // so skipping a row would shift those after it and make ruleIndex name the wrong rule.
  for (const TFindingKindRow& row : FindingKinds) {
    w.StartObject();
    w.Key("id");
    WriteString(w, row.Name);
    w.Key("name");
    WriteString(w, row.Name);
    w.Key("shortDescription");
    WriteMessage(row.Title);
    w.Key("defaultConfiguration");
    w.StartObject();
    w.Key("level");
    // The same level that OnFinding gives a result of this kind, unless that finding is set aside.
    w.String(LevelName(Settings.FailOn.LevelOf(row.Kind)));
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
  w.Key("results");
  w.StartArray();
  // Between JSON values a line break is only white space, so the head and each result can end a
  // line without changing the document.
  Out.Put('\n');
  Out.EndRecord();
}

// {"text": ...}, as SARIF writes every message; one that quotes a line too
// long to hold, a part at a time.
void TSarifReport::WriteMessage(const TPartedText& text) {
  Writer.StartObject();
  Writer.Key("text");
  if (text.IsWhole()) {
    WriteAnyString(Writer, text.Whole());
  } else {
    // An empty raw value writes the separator before the value.
    Writer.RawValue("", 0, rapidjson::kStringType);
    // The string goes to Out past Writer, which has counted the empty raw value as the value of
    // "text"; without that, EndObject would find a key with no value.
    AppendJsonStringOfParts(Out, [&text](const TPartSink& take) { text.ForEachPart(take); });
  }
  Writer.EndObject();
}

// Where a file's results are: its URI, or for standard input a description.
void TSarifReport::WriteArtifactLocation(const TLintInput& input, const std::string& uri) {
  Writer.Key("artifactLocation");
  Writer.StartObject();
  if (input.IsStandardInput()) {
    Writer.Key("description");
    WriteMessage("standard input");
  } else {
    Writer.Key("uri");
    WriteString(Writer, uri);  // plain ASCII
  }
  Writer.EndObject();
}

void TSarifReport::StartFile(const TLintInput& input) {
  Words.StartFile();
  // OnFinding is not told which file it is in, so the input is kept here; StartFile must come
  // before the file's first finding.
  Input = input;
  InputUri = UriOf(input);
}

void TSarifReport::OnFinding(const TFindingView& finding) {
  TJsonWriter& w = Writer;
  w.StartObject();
  w.Key("ruleId");
  WriteString(w, KindRow(finding.Kind).Name);
  w.Key("ruleIndex");
  w.Int(RuleIndex(finding.Kind));
  w.Key("level");
  // A finding set aside never fails.
  w.String(LevelName(finding.SetAside() ? KindRow(finding.Kind).Level
                                        : Settings.FailOn.LevelOf(finding.Kind)));
  if (Settings.Baseline) {
    w.Key("baselineState");
    // Absent is tested first, so a finding that is both absent and accepted is "absent".
    w.String(finding.Absent ? "absent" : finding.Accepted ? "unchanged" : "new");
  }
  if (finding.SetAside()) {
    w.Key("suppressions");
    w.StartArray();
    // The two reasons are independent: a finding both accepted and suppressed gets two entries,
    // "external" and then "inSource".
    if (finding.Accepted) {
      w.StartObject();
      w.Key("kind");
      w.String("external");
      w.EndObject();
    }
    if (finding.Suppressed) {
      w.StartObject();
      w.Key("kind");
      w.String("inSource");
      if (!finding.SuppressedBecause.Empty()) {
        w.Key("justification");
        // The string is used again for each finding; without the clear, an earlier reason would
        // run into this one.
        Reason.clear();
        AppendQuotedText(Reason, finding.SuppressedBecause, TWordsStyle::Exact);
        WriteAnyString(w, Reason);
      }
      w.EndObject();
    }
    w.EndArray();
  }
  w.Key("message");
  WriteMessage(Words.Of(finding));
  w.Key("locations");
  w.StartArray();
  w.StartObject();
  w.Key("physicalLocation");
  w.StartObject();
  WriteArtifactLocation(Input, InputUri);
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
  // A text's width and its budget, in cells, as numbers a tool can read.
  if (const std::optional<TTextWidth>& width = finding.Args.Width) {
    w.Key("properties");
    w.StartObject();
    w.Key("budget");
    w.Int64(width->Budget);
    w.Key("cells");
    w.Int64(width->Cells);
    w.EndObject();
  }
  w.EndObject();
  Out.Put('\n');
  Out.EndRecord();
}

void TSarifReport::FileNotRead(const TLintInput& input, const std::string& message) {
  // Copied, since it is written only in EndRun. Results already written for the file stay in the
  // log.
  NotRead.push_back({input, message});
}

void TSarifReport::EndRun(int exitStatus) {
  TJsonWriter& w = Writer;
  w.EndArray();
  w.Key("invocations");
  w.StartArray();
  w.StartObject();
  w.Key("executionSuccessful");
  // Tells whether every file was read, not whether findings failed: with all files read and an
  // exit status of 1, this is true and exitCode is 1.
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
    // Made afresh for each file, because InputUri belongs to the last file started.
    WriteArtifactLocation(file.Input, UriOf(file.Input));
    w.EndObject();
    w.EndObject();
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndArray();
  // Closes the run, the runs array and the root object, all open since StartRun.
  w.EndObject();
  w.EndArray();
  w.EndObject();
  Out.Put('\n');
  Out.EndRecord();
}

}  // namespace kestrine
