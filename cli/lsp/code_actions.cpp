#include "lsp/code_actions.h"

#include <string_view>

#include "lsp/protocol_json.h"
#include "lsp/row_index.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

void WriteFix(TJsonWriter& writer, const TDocumentView& document, const TRowIndex& rows,
              const TDocumentFinding& finding, const TJson* diagnostic) {
  const TDocumentEdit& edit = *finding.Fix;
  writer.StartObject();
  writer.Key("title");
  WriteString(writer, finding.FixTitle);
  writer.Key("kind");
  writer.String("quickfix");
  if (diagnostic != nullptr) {
    writer.Key("diagnostics");
    writer.StartArray();
    diagnostic->Accept(writer);
    writer.EndArray();
  }
  writer.Key("edit");
  writer.StartObject();
  writer.Key("changes");
  writer.StartObject();
  writer.Key(document.Uri.data(), static_cast<rapidjson::SizeType>(document.Uri.size()));
  writer.StartArray();
  WriteTextEdit(writer, {rows.PositionOf(edit.Replaced.From), rows.PositionOf(edit.Replaced.To)},
                ValidUtf8(edit.NewText));
  writer.EndArray();
  writer.EndObject();
  writer.EndObject();
  writer.EndObject();
}

// An edit that leaves the document as it is mends nothing.
bool ChangesSomething(std::string_view text, const TDocumentEdit& edit) {
  return text.substr(edit.Replaced.From, edit.Replaced.To - edit.Replaced.From) != edit.NewText;
}

}  // namespace

void WriteCodeActions(TJsonWriter& writer, const TDocumentView& document,
                      const rapidjson::Value* params, const TDocumentCheck& check) {
  writer.StartArray();
  const TJson* range = Member(params, "range");
  const auto first = PositionIn(Member(range, "start"));
  const auto last = PositionIn(Member(range, "end"));
  if (!first || !last) {
    writer.EndArray();
    return;
  }
  const TRowIndex rows(document.Text, document.Encoding);
  const TJson* named = Member(Member(params, "context"), "diagnostics");
  for (const TDocumentFinding& finding : check.Findings) {
    if (!finding.Fix || !ChangesSomething(document.Text, *finding.Fix)) continue;
    // The keys no line gives stand at the start of the document; a line past
    // the last, at its end.
    std::int64_t row = 0;
    if (finding.Line) {
      const std::optional<std::size_t> start = check.RowStartOfLine(*finding.Line);
      row = start ? rows.PositionOf(*start).Line : rows.End().Line;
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
    WriteFix(writer, document, rows, finding, diagnostic);
  }
  writer.EndArray();
}

}  // namespace kestrine
