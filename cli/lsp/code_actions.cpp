#include "lsp/code_actions.h"

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "check/text_comparison.h"
#include "io/output_buffer.h"
#include "io/stream_sink.h"
#include "language_file_reader.h"
#include "lsp/document_bytes.h"
#include "lsp/json_members.h"
#include "report/template_report.h"

namespace kestrine {
namespace {

// Bytes [From, To) of the document replaced by NewText.
struct TEdit {
  std::size_t From = 0;
  std::size_t To = 0;
  std::string NewText;
};

struct TFix {
  std::string Title;
  TEdit Edit;
  // The diagnostic the client named for the finding, if it did.
  const TJson* Diagnostic = nullptr;
};

// The check's lines wanted (from 1, ascending), by their number.
std::map<std::int64_t, TCheckLine> CheckLines(std::string_view text,
                                              const std::vector<std::int64_t>& wanted) {
  std::map<std::int64_t, TCheckLine> lines;
  auto next = wanted.begin();
  ForEachCheckLine(text, [&](const TCheckLine& line) {
    if (next == wanted.end()) return false;
    if (line.Number == *next) {
      lines[line.Number] = line;
      ++next;
    }
    return true;
  });
  return lines;
}

// What --format=template writes for the text with the setup.
std::string MissingKeyLines(const TActionDocument& document, TRunSetup& setup) {
  const TRunInputs& inputs = *setup.Inputs;
  std::ostringstream bytes;
  TStreamSink sink(bytes);
  TOutputBuffer out(sink, "the missing keys");
  TReportSettings reportSettings(inputs.Reference);
  reportSettings.Texts = inputs.Texts ? &*inputs.Texts : nullptr;
  TTemplateReport report(out, reportSettings);
  // The baseline is started for each check of the document, which starts it
  // again.
  setup.Linter->UseBaseline(nullptr);
  setup.Linter->Check(DocumentBytes(document.Text, document.Path), report);
  out.Drain();
  return bytes.str();
}

class TFixMaker {
 public:
  TFixMaker(const TActionDocument& document, TRunSetup& setup)
      : Document(document), Text(document.Text), Setup(setup) {}

  std::optional<TFix> For(const TDocumentFinding& finding, const TCheckLine* span) {
    if (finding.Kind == TFindingKind::Missing) return Missing();
    if (span == nullptr) return std::nullopt;
    const std::string_view line = Text.substr(span->Start, span->End - span->Start);
    const std::size_t equals = line.find('=');
    if (finding.Kind == TFindingKind::Note && finding.LookAlikeOf &&
        equals != std::string_view::npos) {
      const std::string name(*finding.LookAlikeOf);
      return TFix{"Change the key to '" + name + "'", {span->Start, span->Start + equals, name}};
    }
    if (finding.Kind == TFindingKind::Duplicate) {
      return TFix{"Remove this repeated line", {span->Start, span->After, ""}};
    }
    if (finding.Kind == TFindingKind::Edges && equals != std::string_view::npos) {
      return Edges(line.substr(0, equals), line.substr(equals + 1), span->Start + equals + 1);
    }
    return std::nullopt;
  }

 private:
  std::optional<TFix> Missing() {
    const std::string lines = MissingKeyLines(Document, Setup);
    if (lines.empty()) return std::nullopt;
    return TFix{"Append the missing keys", {Text.size(), Text.size(), lines}};
  }

  std::optional<TFix> Edges(std::string_view key, std::string_view value, std::size_t at) const {
    const TRunInputs& inputs = *Setup.Inputs;
    const std::u16string* reference =
        inputs.Texts ? inputs.Texts->TextOf(NarrowFromUtf8(key)) : nullptr;
    if (reference == nullptr) return std::nullopt;
    return TFix{"Give the text the reference's blanks at its edges",
                {at, at + value.size(), WithEdgesOf(value, *reference)}};
  }

  const TActionDocument& Document;
  std::string_view Text;
  TRunSetup& Setup;
};

void WriteFix(TRpcWriter& writer, const TActionDocument& document, const TFix& fix) {
  writer.StartObject();
  writer.Key("title");
  WriteText(writer, fix.Title);
  writer.Key("kind");
  writer.String("quickfix");
  if (fix.Diagnostic != nullptr) {
    writer.Key("diagnostics");
    writer.StartArray();
    fix.Diagnostic->Accept(writer);
    writer.EndArray();
  }
  writer.Key("edit");
  writer.StartObject();
  writer.Key("changes");
  writer.StartObject();
  writer.Key(document.Uri.data(), static_cast<rapidjson::SizeType>(document.Uri.size()));
  writer.StartArray();
  writer.StartObject();
  writer.Key("range");
  WriteRange(writer, {PositionOf(document.Text, fix.Edit.From, document.Encoding),
                      PositionOf(document.Text, fix.Edit.To, document.Encoding)});
  writer.Key("newText");
  WriteText(writer, fix.Edit.NewText);
  writer.EndObject();
  writer.EndArray();
  writer.EndObject();
  writer.EndObject();
  writer.EndObject();
}

}  // namespace

void WriteCodeActions(TRpcWriter& writer, const TActionDocument& document,
                      const rapidjson::Value* params, const std::vector<TDocumentFinding>& findings,
                      TRunSetup& setup) {
  writer.StartArray();
  const TJson* range = Member(params, "range");
  const auto first = PositionIn(Member(range, "start"));
  const auto last = PositionIn(Member(range, "end"));
  if (!first || !last || !setup.Linter || !setup.Inputs) {
    writer.EndArray();
    return;
  }
  std::vector<std::int64_t> lines;
  for (const TDocumentFinding& finding : findings) {
    if (finding.Line) lines.push_back(*finding.Line);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  const std::map<std::int64_t, TCheckLine> spans = CheckLines(document.Text, lines);
  const TJson* named = Member(Member(params, "context"), "diagnostics");

  TFixMaker maker(document, setup);
  for (const TDocumentFinding& finding : findings) {
    // The keys no line gives stand at the start of the document.
    std::int64_t row = 0;
    const TCheckLine* span = nullptr;
    if (finding.Line) {
      const auto found = spans.find(*finding.Line);
      if (found != spans.end()) {
        span = &found->second;
        row = span->Row;
      } else {
        // Past the last line: at the text's end.
        row = PositionOf(document.Text, document.Text.size(), document.Encoding).Line;
      }
    }
    const TJson* diagnostic = nullptr;
    if (named != nullptr && named->IsArray()) {
      for (const TJson& candidate : named->GetArray()) {
        if (StringOf(Member(&candidate, "code")) == KindRow(finding.Kind).Name &&
            IntegerOf(Member(Member(Member(&candidate, "range"), "start"), "line")) == row) {
          diagnostic = &candidate;
        }
      }
    }
    if (diagnostic == nullptr && (row < first->Line || row > last->Line)) continue;
    std::optional<TFix> fix = maker.For(finding, span);
    if (!fix) continue;
    fix->Diagnostic = diagnostic;
    WriteFix(writer, document, *fix);
  }
  writer.EndArray();
}

}  // namespace kestrine
