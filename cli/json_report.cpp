/*
 * Writes the results for many files as one JSON document, straight into Out. Findings go out as
 * they arrive, while pane rows wait, since they belong after the last finding. TFileReport opens
 * its entry with the first thing to write and closes it from OnPanesEnd, or from Abandon when
 * reading broke off. An entry must be closed before the next FileReport call, which drops the old
 * report without closing it. Finish comes last. Keys are written sorted by name at every level.
 */
#include "json_report.h"

#include <array>

#include "json_writer.h"
#include "pane_rows_report.h"
#include "spill_sink.h"

namespace kestrine {
namespace {

void AppendNumberOrNull(TOutputBuffer& out, const std::optional<std::int64_t>& number) {
  if (number) {
    out.AppendNumber(*number);
  } else {
    out.Append("null");
  }
}

// A pane's rows as a JSON array, kept until the findings before it are written.
// Its rows are written whole, as findings are.
struct TWaitingPane {
  // The brackets and commas are put by hand, so rows a and b become ["a","b"] and a pane without
  // rows becomes [].
  TWaitingPane() { Rows.Put('['); }
  void Add(std::string_view utf8) {
    if (Any) Rows.Put(',');
    Any = true;
    Strings.Append(utf8);
    Rows.EndRecord();
  }
  void Close() { Rows.Put(']'); }

  // The order of these members matters: Rows writes into Spill and Strings into Rows, so each must
  // exist before the next. As they refer to each other, a pane must stay where it was built.
  TSpillSink Spill;
  TOutputBuffer Rows{Spill};
  TJsonStringText Strings{Rows};
  bool Any = false;
};

}  // namespace

class TJsonReport::TFileReport : public TPaneRowsReport {
 public:
  TFileReport(TJsonReport& report, const std::string& path)
      : Report(report), Path(path), Stream(report.Out), Writer(Stream) {}

  // A finding is one object of fixed keys, the hottest value of the
  // document: written whole, with the writer only putting the separator.
  void OnFinding(const TFindingView& finding) override {
    // Under Quiet only kinds that FailOn counts as failures are written. The test comes before
    // Start, so a skipped finding does not open an entry.
    if (Report.Quiet && !Report.FailOn.Fails(finding.Kind)) return;
    Start();
    // The empty value makes the writer count one more array element, which gives the second and
    // later findings their comma. The text then goes directly to Out, the same buffer the writer's
    // stream fills, so the order holds.
    Writer.RawValue("", 0, rapidjson::kObjectType);
    TOutputBuffer& out = Report.Out;
    out.Append("{\"column\":");
    AppendNumberOrNull(out, finding.Column);
    out.Append(",\"key\":");
    if (finding.Key) {
      Strings.Append(*finding.Key);
    } else {
      out.Append("null");
    }
    out.Append(",\"kind\":\"");
    out.Append(FindingKindName(finding.Kind));
    out.Append("\",\"line\":");
    AppendNumberOrNull(out, finding.Line);
    out.Append(",\"message\":");
    Strings.Append(finding.Message);
    out.Put('}');
    out.EndRecord();
  }

  // The rest of the entry after the findings; no summary for a file not read
  // to its end.
  void Close(const TLintSummary* summary) {
    // Nothing was opened, so there is nothing to close; this keeps Abandon from writing an entry
    // for a file that could not be opened.
    if (!Started) return;
    Writer.EndArray();
    Writer.Key("panes");
    Writer.StartObject();
    const auto waiting = [&](const char* name, TWaitingPane& pane) {
      Writer.Key(name);
      pane.Close();
      // The last rows may still be in the Rows buffer; they must reach Spill before MoveTo empties
      // it into the output.
      pane.Rows.Drain();
      // An empty raw value puts the separator before the waiting text.
      Writer.RawValue("", 0, rapidjson::kArrayType);
      pane.Spill.MoveTo(Report.Out);
    };
    waiting("conformed", Panes[Conform]);
    waiting("duplicate", Panes[Duplicate]);
    waiting("ignored", Panes[Ignore]);
    Writer.Key("missing");
    Writer.StartArray();
    for (const std::string& row : Missing) WriteString(Writer, Stream, row);
    Writer.EndArray();
    waiting("source", Panes[Source]);
    Writer.EndObject();
    Writer.Key("path");
    // A path can hold any bytes, so it takes the call that makes them valid UTF-8, unlike the rows
    // above.
    WriteAnyString(Writer, Stream, Path);
    Writer.Key("summary");
    if (summary != nullptr) {
      WriteSummary(*summary);
    } else {
      Writer.Null();
    }
    Writer.EndObject();
    Report.Out.EndRecord();
  }

 protected:
  void OnRow(TPaneKind pane, std::string_view utf8) override {
    Start();
    if (pane == TPaneKind::Missing) {
      Missing.emplace_back(utf8);
      return;
    }
    // Whatever is not matched by name lands in Duplicate, so a new pane kind needs its own case
    // here. Missing has already returned above.
    TWaitingPane& waiting = Panes[pane == TPaneKind::Source    ? Source
                                  : pane == TPaneKind::Conform ? Conform
                                  : pane == TPaneKind::Ignore  ? Ignore
                                                               : Duplicate];
    waiting.Add(utf8);
  }

  void OnPanesEnd(const TLintSummary& summary) override {
    Start();
    Close(&summary);
  }

 private:
  // These are indexes into Panes, whose size must match their number. Missing rows have no index
  // because they wait in a vector.
  enum { Source, Conform, Ignore, Duplicate };

  // The entry begins with the first thing there is to write: a file that
  // cannot be opened has none.
  void Start() {
    if (Started) return;
    Started = true;
    // The separator between files has to come from the report, as each file has a writer of its
    // own that knows nothing of earlier entries.
    Report.StartEntry();
    Writer.StartObject();
    Writer.Key("findings");
    Writer.StartArray();
  }

  void WriteSummary(const TLintSummary& summary) {
    const TReferenceList& reference = Report.Reference;
    Writer.StartObject();
    Writer.Key("conformed");
    Writer.Int64(summary.Conformed);
    Writer.Key("duplicate");
    Writer.Int64(summary.Duplicate);
    Writer.Key("fails");
    Writer.Bool(Report.FailOn.Fails(summary));
    Writer.Key("ignored");
    Writer.Int64(summary.Ignored);
    Writer.Key("key_list");
    // Exactly one of key_list and reference is null: a reference file gives its path, the built-in
    // list its version.
    if (reference.File) {
      Writer.Null();
    } else {
      WriteString(Writer, Stream, BuiltInKeyListVersion());
    }
    Writer.Key("keys_given");
    Writer.Int64(summary.KeysGiven());
    Writer.Key("keys_total");
    Writer.Int64(summary.KeysTotal);
    Writer.Key("lines");
    Writer.Int64(summary.Lines);
    Writer.Key("missing");
    Writer.Int64(summary.Missing);
    Writer.Key("reference");
    if (reference.File) {
      WriteAnyString(Writer, Stream, *reference.File);
    } else {
      Writer.Null();
    }
    Writer.Key("texts");
    if (Report.Texts) {
      Writer.StartObject();
      Writer.Key("edges");
      Writer.Int64(summary.Edges);
      Writer.Key("empty");
      Writer.Int64(summary.Empty);
      Writer.Key("placeholders");
      Writer.Int64(summary.Placeholders);
      Writer.Key("reference");
      WriteAnyString(Writer, Stream, Report.Texts->Path());
      Writer.Key("untranslated");
      Writer.Int64(summary.Untranslated);
      Writer.EndObject();
    } else {
      Writer.Null();
    }
    Writer.EndObject();
  }

  TJsonReport& Report;
  std::string Path;
  // Writer keeps pointing to Stream, so Stream is declared first.
  TJsonOutput Stream;
  TJsonWriter Writer;
  TJsonStringText Strings{Report.Out};
  bool Started = false;
  std::array<TWaitingPane, 4> Panes;
  std::vector<std::string> Missing;
};

// The buffer, the reference list and the texts are not copied and must outlive the report; failOn
// is copied.
TJsonReport::TJsonReport(TOutputBuffer& out, const TReferenceList& reference, bool quiet,
                         const TFailOn& failOn, const TReferenceTexts* texts)
    : Out(out), Reference(reference), Quiet(quiet), FailOn(failOn), Texts(texts) {}

// Defined here because deleting File needs the full TFileReport, which the header only declares.
TJsonReport::~TJsonReport() = default;

TLintSink& TJsonReport::FileReport(const std::string& path) {
  // Frees the previous file's rows and temporary files before the new report is built, so the two
  // are never held together.
  File.reset();
  File = std::make_unique<TFileReport>(*this, path);
  return *File;
}

void TJsonReport::Abandon() {
  if (File) File->Close(nullptr);
  File.reset();
}

// The document's frame around the entries.
void TJsonReport::StartEntry() {
  // Two entries give {"files": [, the first, a comma, the second, and then ]} from Finish. If no
  // entry was begun, Finish writes the whole empty document itself.
  Out.Append(AnyEntry ? ",\n" : "{\"files\": [\n");
  AnyEntry = true;
}

void TJsonReport::Finish() {
  Out.Append(AnyEntry ? "\n]}\n" : "{\"files\": []}\n");
  Out.EndRecord();
}

}  // namespace kestrine
