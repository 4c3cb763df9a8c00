#include "report/json_report.h"

#include "report/finding_words.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <utility>
#include <vector>

#include "byte_scan.h"
#include "io/spill_sink.h"
#include "pane_format.h"
#include "report/json_duplicate_rows.h"
#include "report/json_writer.h"
#include "report/pane_rows_report.h"
#include "report/put_text.h"

namespace kestrine {
namespace {

// The longest number or null PutNumberOrNull writes.
constexpr std::size_t kNumberRoom = 20;

char* PutNumberOrNull(char* at, const std::optional<std::int64_t>& number) {
  if (!number) return PutText(at, "null");
  return std::to_chars(at, at + kNumberRoom, *number).ptr;
}

// A pane's rows as a JSON array, kept until the findings before it are written.
// Its rows are written whole, as findings are.
struct TWaitingPane {
  TWaitingPane() { Rows.Put('['); }

  // A row that is the text after prefix, which has nothing to escape; row is
  // room for the rare row with something to escape. Returns the row's JSON
  // string, which lasts until EndRow; a row of a line too long to hold is
  // written a part at a time, and returns nothing.
  std::string_view AddRow(std::string_view prefix, const TPartedText& line, std::string& row) {
    StartRow();
    if (!line.IsWhole()) {
      AppendJsonStringOfParts(Rows, [&](const TPartSink& take) {
        take(prefix);
        line.ForEachPart(take);
      });
      return {};
    }
    const std::string_view text = line.Whole();
    const std::size_t from = Rows.Size();
    char* at = Rows.Room(prefix.size() + text.size() + 2 + kCopySlack);
    *at++ = '"';
    at = PutText(at, prefix);
    if (CopyJsonPlain(at, text) == text.size()) {
      at += text.size();
      *at++ = '"';
      Rows.Commit(at);
    } else {
      row.assign(prefix);
      row.append(text);
      AppendJsonString(Rows, row);
    }
    return Rows.Since(from);
  }
  void EndRow() { Rows.EndRecord(); }

  // A row given as a JSON string, its quotes included.
  void AddJson(std::string_view json) {
    char* at = Rows.Room(json.size() + 1);
    if (Any) *at++ = ',';
    Any = true;
    Rows.Commit(PutText(at, json));
    Rows.EndRecord();
  }

  void Close() { Rows.Put(']'); }

  TSpillSink Spill;
  TOutputBuffer Rows{Spill};
  bool Any = false;

 private:
  void StartRow() {
    if (Any) Rows.Put(',');
    Any = true;
  }
};

}  // namespace

class TJsonReport::TFileReport final : public TPaneRowsReport {
 public:
  TFileReport(TJsonReport& report, const std::string& path)
      : Report(report), Path(path), Stream(report.Out), Writer(Stream) {}

  // A finding is one object of fixed keys, the hottest value of the
  // document: written whole, in one piece of room, its texts copied as they
  // are searched when they need no escaping, as nearly all do.
  void OnFinding(const TFindingView& finding) override {
    Start();
    // Few: the slower path writes their reasons too.
    if (finding.Suppressed) return WriteFindingWithEscapes(finding);
    const std::string_view message = Words.Of(finding);
    const std::string_view key = KeyOf(finding);
    const std::string_view kind = Report.KindNames[KindIndex(finding.Kind)];
    TOutputBuffer& out = Report.Out;
    char* at =
        out.Room(4 * kNumberRoom + key.size() + kind.size() + message.size() + 128 + kCopySlack);
    if (AnyFinding) *at++ = ',';
    at = PutFindingStart(at, finding);
    at = PutNumberOrNull(at, finding.Column);
    // Nothing is committed until the whole finding is written: one with
    // something to escape starts again on the slower path.
    // Words made once for many findings are known plain or not.
    const bool plain = Words.LastPlainForJson(finding);
    const auto putPlain = [&](std::string_view text) {
      if (plain) {
        at = PutText(at, text);
        return true;
      }
      if (CopyJsonPlain(at, text) != text.size()) return false;
      at += text.size();
      return true;
    };
    if (finding.Args.Key) {
      at = PutText(at, ",\"key\":\"");
      if (!putPlain(key)) return WriteFindingWithEscapes(finding);
      at = PutText(at, "\",\"kind\":\"");
    } else {
      at = PutText(at, ",\"key\":null,\"kind\":\"");
    }
    at = PutText(at, kind);
    at = PutText(at, "\",\"line\":");
    at = PutLineNumber(at, finding.Line);
    at = PutText(at, ",\"message\":\"");
    if (!putPlain(message)) return WriteFindingWithEscapes(finding);
    at = PutText(at, "\"}");
    AnyFinding = true;
    out.Commit(at);
    out.EndRecord();
  }

  // Every line goes to the source pane, and may go to one more. The row's
  // JSON string is written once: a conformed or ignored line's row is the
  // same string again. A line too long to hold is written a part at a time,
  // as often as it is shown.
  void OnLine(std::int64_t lineIndex, const TPartedText& utf8, const TLineVerdict& verdict,
              const TItems& items) override {
    Start();
    const std::int64_t lineNumber = lineIndex + 1;
    const std::string_view prefix = Numbers.Prefix(lineNumber);
    TWaitingPane& source = Panes[Source];
    const std::string_view row = source.AddRow(prefix, utf8, Row);
    const auto again = [&](TWaitingPane& pane) {
      if (utf8.IsWhole()) return pane.AddJson(row);
      pane.AddRow(prefix, utf8, Row);
      pane.EndRow();
    };
    switch (verdict.Kind) {
      case TLineVerdict::NoKey:
        break;
      case TLineVerdict::Conformed:
        again(Panes[Conform]);
        break;
      case TLineVerdict::Ignored:
        again(Panes[Ignore]);
        break;
      case TLineVerdict::Duplicate:
        AddDuplicate(items, verdict, lineNumber);
        break;
    }
    source.EndRow();
  }

  // The rest of the entry after the findings; no summary for a file not read
  // to its end, and instead the reason it was not (error).
  void Close(const TLintSummary* summary, const std::string* error = nullptr) {
    if (!Started) {
      if (error != nullptr) CloseUnopened(*error);
      return;
    }
    Writer.EndArray();
    Writer.Key("panes");
    Writer.StartObject();
    const auto waiting = [&](const char* name, TWaitingPane& pane) {
      Writer.Key(name);
      pane.Close();
      pane.Rows.Drain();
      // An empty raw value puts the separator before the waiting text.
      Writer.RawValue("", 0, rapidjson::kArrayType);
      pane.Spill.MoveTo(Report.Out);
    };
    waiting("conformed", Panes[Conform]);
    Writer.Key("duplicate");
    Writer.RawValue("", 0, rapidjson::kArrayType);
    Duplicates.MoveTo(Report.Out, DuplicateTails);
    waiting("ignored", Panes[Ignore]);
    Writer.Key("missing");
    Writer.StartArray();
    for (const std::string& row : Missing) WriteString(Writer, row);
    Writer.EndArray();
    waiting("source", Panes[Source]);
    Writer.EndObject();
    Writer.Key("path");
    WriteAnyString(Writer, Path);
    Writer.Key("summary");
    if (summary != nullptr) {
      WriteSummary(*summary);
    } else {
      Writer.Null();
    }
    EndEntry(error);
  }

 protected:
  // Only the missing rows come here: OnLine writes the others.
  void OnRow(TPaneKind pane, const TPartedText& utf8) override {
    Start();
    if (pane != TPaneKind::Missing) return;
    std::string& row = Missing.emplace_back();
    utf8.ForEachPart([&row](std::string_view part) { row.append(part); });
  }

  void OnPanesEnd(const TLintSummary& summary) override {
    Start();
    Close(&summary);
  }

 private:
  enum { Source, Conform, Ignore };

  // A file that could not be opened has nothing but its path and the reason.
  void CloseUnopened(const std::string& error) {
    Start();
    Writer.EndArray();
    Writer.Key("panes");
    Writer.Null();
    Writer.Key("path");
    WriteAnyString(Writer, Path);
    Writer.Key("summary");
    Writer.Null();
    EndEntry(&error);
  }

  void EndEntry(const std::string* error) {
    if (error != nullptr) {
      Writer.Key("error");
      WriteAnyString(Writer, *error);
    }
    Writer.EndObject();
    Report.Out.EndRecord();
  }

  // A finding's line is most often the line just read, whose digits are at
  // hand.
  char* PutLineNumber(char* at, const std::optional<std::int64_t>& line) const {
    if (line && *line == Numbers.Number()) return PutText(at, Numbers.Digits());
    return PutNumberOrNull(at, line);
  }

  // A duplicate row's name is made ready now: the row is written after the
  // last line.
  void AddDuplicate(const TItems& items, const TLineVerdict& verdict, std::int64_t lineNumber) {
    DuplicateTail(items, verdict.ItemIndex);
    Duplicates.Add(items[verdict.ItemIndex].LineIndex + 1, lineNumber, verdict.ItemIndex);
  }

  // The finding's key as JSON gives it: a key too long to hold by its start.
  std::string_view KeyOf(const TFindingView& finding) {
    if (!finding.Args.Key) return {};
    if (!finding.Args.Key->Cut) return finding.Args.Key->Text;
    CutKey.clear();
    AppendQuotedText(CutKey, *finding.Args.Key, TWordsStyle::Exact);
    return CutKey;
  }

  // A finding's object up to its column's value, its keys in the order of
  // their names: with a baseline, it first says whether the baseline
  // accepted it; a finding that measures a text's width gives the budget and
  // the width, in cells.
  char* PutFindingStart(char* at, const TFindingView& finding) const {
    if (Report.Settings.Baseline) {
      at = PutText(at, finding.Accepted ? "{\"accepted\":true," : "{\"accepted\":false,");
    } else {
      *at++ = '{';
    }
    if (const std::optional<TTextWidth>& width = finding.Args.Width) {
      at = PutText(at, "\"budget\":");
      at = PutNumberOrNull(at, width->Budget);
      at = PutText(at, ",\"cells\":");
      at = PutNumberOrNull(at, width->Cells);
      *at++ = ',';
    }
    return PutText(at, "\"column\":");
  }

  // A finding whose key or message has something to escape, or is too long
  // to hold: a part at a time.
  void WriteFindingWithEscapes(const TFindingView& finding) {
    TOutputBuffer& out = Report.Out;
    char* at = out.Room(4 * kNumberRoom + 128);
    if (AnyFinding) *at++ = ',';
    AnyFinding = true;
    at = PutFindingStart(at, finding);
    at = PutNumberOrNull(at, finding.Column);
    at = PutText(at, ",\"key\":");
    out.Commit(at);
    if (finding.Args.Key) {
      AppendJsonStringOfParts(out, [&](const TPartSink& take) { take(KeyOf(finding)); });
    } else {
      out.Append("null");
    }
    out.Append(",\"kind\":\"");
    out.Append(Report.KindNames[KindIndex(finding.Kind)]);
    at = out.Room(kNumberRoom + 32);
    at = PutText(at, "\",\"line\":");
    at = PutNumberOrNull(at, finding.Line);
    at = PutText(at, ",\"message\":");
    out.Commit(at);
    AppendJsonStringOfParts(out, [&](const TPartSink& take) { take(Words.Of(finding)); });
    if (finding.Suppressed) {
      out.Append(",\"reason\":");
      Reason.clear();
      AppendQuotedText(Reason, finding.SuppressedBecause, TWordsStyle::Exact);
      AppendJsonStringOfParts(out, [&](const TPartSink& take) { take(Reason); });
      out.Append(",\"suppressed\":true");
    }
    out.Put('}');
    out.EndRecord();
  }

  // What a duplicate row holds after its line numbers: the name as the
  // window shows it, "=", and the string's closing quote; made once per name.
  const std::string& DuplicateTail(const TItems& items, std::int64_t index) {
    if (DuplicateTails.empty()) DuplicateTails.resize(items.Entries().size());
    std::string& tail = DuplicateTails[static_cast<std::size_t>(index)];
    if (tail.empty()) tail = JsonEscaped(ShownName(items, index) + '=') + '"';
    return tail;
  }

  // The entry begins with the first thing there is to write.
  void Start() {
    if (Started) return;
    Started = true;
    Report.StartEntry();
    Writer.StartObject();
    Writer.Key("findings");
    Writer.StartArray();
  }

  // The summary's counts and settings under their names, in the order of
  // their names: every kind the summary counts that is held against no text,
  // beside the file's own figures.
  void WriteSummary(const TLintSummary& summary) {
    const TReportSettings& settings = Report.Settings;
    const TReferenceList& reference = settings.Reference;
    using TField = std::pair<std::string_view, std::function<void()>>;
    const auto number = [this](std::int64_t value) {
      return [this, value] { Writer.Int64(value); };
    };
    std::vector<TField> fields = {
        {"conformed", number(summary.Conformed)},
        {"fails", [&] { Writer.Bool(settings.FailOn.Fails(summary)); }},
        {"key_list",
         [&] {
           if (reference.File) {
             Writer.Null();
           } else {
             WriteString(Writer, BuiltInKeyListVersion());
           }
         }},
        {"keys_given", number(summary.KeysGiven())},
        {"keys_total", number(summary.KeysTotal)},
        {"lines", number(summary.Lines)},
        {"reference",
         [&] {
           if (reference.File) {
             WriteAnyString(Writer, *reference.File);
           } else {
             Writer.Null();
           }
         }},
        {"texts",
         [&] {
           if (settings.Texts) {
             WriteTextCounts(summary);
           } else {
             Writer.Null();
           }
         }},
    };
    if (settings.Baseline) fields.emplace_back("accepted", number(summary.Accepted));
    if (summary.IgnoreComments > 0) fields.emplace_back("suppressed", number(summary.Suppressed));
    for (const TFindingKindRow& row : FindingKinds) {
      if (row.Counter == nullptr || row.Texts != TTextsHeld::None) continue;
      if (!ReportsKind(settings, row) || !CountsTell(row, summary)) continue;
      fields.emplace_back(row.Name, number(row.Counter(summary)));
    }
    std::sort(fields.begin(), fields.end(),
              [](const TField& a, const TField& b) { return a.first < b.first; });
    Writer.StartObject();
    for (const auto& [name, write] : fields) {
      Writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      write();
    }
    Writer.EndObject();
  }

  // The counts of the kinds held against the reference texts, and the
  // reference's paths (as it is, and as it was when given), under their names
  // in the order of their names.
  void WriteTextCounts(const TLintSummary& summary) {
    const TReportSettings& settings = Report.Settings;
    std::vector<std::string_view> names = {"reference"};
    if (settings.TextsWas) names.push_back("reference_was");
    for (const TFindingKindRow& row : FindingKinds) {
      if (CountsKind(settings, row)) names.push_back(row.Name);
    }
    std::sort(names.begin(), names.end());
    Writer.StartObject();
    for (const std::string_view name : names) {
      Writer.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
      if (const auto kind = FindingKindNamed(name)) {
        Writer.Int64(KindRow(*kind).Counter(summary));
      } else if (name == "reference") {
        WriteAnyString(Writer, settings.Texts->Path());
      } else {
        WriteAnyString(Writer, settings.TextsWas->Path());
      }
    }
    Writer.EndObject();
  }

  TJsonReport& Report;
  std::string Path;
  TJsonOutput Stream;
  TJsonWriter Writer;
  bool Started = false;
  bool AnyFinding = false;
  // Used again for every finding.
  TFindingWords Words{TWordsStyle::Exact};
  std::string CutKey;
  std::string Reason;
  std::array<TWaitingPane, 3> Panes;
  TJsonDuplicateRows Duplicates;
  std::string Row;  // used again for a row with something to escape
  TLineNumbers Numbers;
  std::vector<std::string> DuplicateTails;
  std::vector<std::string> Missing;
};

TJsonReport::TJsonReport(TOutputBuffer& out, const TReportSettings& settings)
    : Out(out), Settings(settings) {
  for (const TFindingKindRow& row : FindingKinds) KindNames[KindIndex(row.Kind)] = row.Name;
}

TJsonReport::~TJsonReport() = default;

void TJsonReport::StartFile(const TLintInput& input) {
  File.reset();
  File = std::make_unique<TFileReport>(*this, input.DisplayName());
}

void TJsonReport::OnLine(std::int64_t lineIndex, const TPartedText& utf8,
                         const TLineVerdict& verdict, const TItems& items) {
  File->OnLine(lineIndex, utf8, verdict, items);
}

void TJsonReport::OnFinding(const TFindingView& finding) {
  File->OnFinding(finding);
}

void TJsonReport::OnEnd(const TItems& items, const TLintSummary& summary) {
  File->OnEnd(items, summary);
}

void TJsonReport::FileNotRead(const TLintInput&, const std::string& message) {
  if (File) File->Close(nullptr, &message);
  File.reset();
}

// The document's frame around the entries.
void TJsonReport::StartEntry() {
  Out.Append(AnyEntry ? ",\n" : "{\"files\": [\n");
  AnyEntry = true;
}

void TJsonReport::EndRun(int) {
  Out.Append(AnyEntry ? "\n]}\n" : "{\"files\": []}\n");
  Out.EndRecord();
}

}  // namespace kestrine
