/*
 * Writes the answer to a code action request as JSON, straight into the caller's writer.
 * WriteCodeActions opens the array and builds one row index over the document's text; the quick
 * fixes come first, then the action for the key order. Every action goes through WriteAction,
 * which uses that index to turn the byte offsets of the edits into the protocol's positions. The
 * edits must therefore have been worked out on the same text as the view holds.
 */
#include "lsp/code_actions.h"

#include <string>
#include <string_view>

#include "lsp/protocol_json.h"
#include "lsp/row_index.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

// A code action that edits the document; edits: each a span of the document
// and its new text (TDocumentEdit, TDocumentRewrite).
template <typename TEdits>
void WriteAction(TJsonWriter& writer, const TDocumentView& document, const TRowIndex& rows,
                 std::string_view title, const char* kind, const TJson* diagnostic,
                 const TEdits& edits) {
  writer.StartObject();
  writer.Key("title");
  WriteString(writer, title);
  writer.Key("kind");
  writer.String(kind);
  if (diagnostic != nullptr) {
    writer.Key("diagnostics");
    writer.StartArray();
    // The client's own diagnostic is copied back as it came, so that the editor can tell which one
    // the action settles.
    diagnostic->Accept(writer);
    writer.EndArray();
  }
  writer.Key("edit");
  writer.StartObject();
  writer.Key("changes");
  writer.StartObject();
  writer.Key(document.Uri.data(), static_cast<rapidjson::SizeType>(document.Uri.size()));
  writer.StartArray();
  for (const auto& [replaced, newText] : edits) {
    // Both ends are looked up in the text as it stands before any of the edits, which is how the
    // protocol counts the edits of one list.
    WriteTextEdit(writer, {rows.PositionOf(replaced.From), rows.PositionOf(replaced.To)},
                  ValidUtf8(newText));
  }
  // Closed in turn: the list of edits, "changes", "edit" and the action itself.
  writer.EndArray();
  writer.EndObject();
  writer.EndObject();
  writer.EndObject();
}

void WriteQuickFix(TJsonWriter& writer, const TDocumentView& document, const TRowIndex& rows,
                   std::string_view title, const TDocumentEdit& edit, const TJson* diagnostic) {
  const TDocumentEdit edits[] = {edit};
  WriteAction(writer, document, rows, title, "quickfix", diagnostic, edits);
}

// An edit that leaves the document as it is mends nothing.
bool ChangesSomething(std::string_view text, const TDocumentEdit& edit) {
  // An insertion has From equal to To, so its empty slice differs from any text it adds. substr
  // throws when From lies past the end of the text.
  return text.substr(edit.Replaced.From, edit.Replaced.To - edit.Replaced.From) != edit.NewText;
}

// The quick fixes on the rows of the request's range, and for the findings
// the diagnostics of its context name.
void WriteQuickFixes(TJsonWriter& writer, const TDocumentView& document, const TJson* params,
                     const TDocumentCheck& check, const TRowIndex& rows) {
  const TJson* range = Member(params, "range");
  const auto first = PositionIn(Member(range, "start"));
  const auto last = PositionIn(Member(range, "end"));
  if (!first || !last) return;
  const TJson* named = Member(Member(params, "context"), "diagnostics");
  for (const TDocumentFinding& finding : check.Findings) {
    const bool mends = finding.Fix && ChangesSomething(document.Text, *finding.Fix);
    // A finding without a useful fix may still be offered its ignore comment.
    if (!mends && !finding.Ignore) continue;
    // The keys no line gives stand at the start of the document; a line past
    // the last, at its end.
    std::int64_t row = 0;
    if (finding.Line) {
      const std::optional<std::size_t> start = check.RowStartOfLine(*finding.Line);
      // The row has to agree with the one AppendDiagnostics gives the finding, as the client's
      // diagnostics are matched by it below.
      row = start ? rows.PositionOf(*start).Line : rows.End().Line;
    }
    const TJson* diagnostic = nullptr;
    if (named != nullptr && named->IsArray()) {
      for (const TJson& candidate : named->GetArray()) {
        // Kind and starting row together identify the finding; when several candidates match, the
        // last is kept.
        if (StringOf(Member(&candidate, "code")) == KindRow(finding.Kind).Name &&
            IntegerOf(Member(Member(Member(&candidate, "range"), "start"), "line")) == row) {
          diagnostic = &candidate;
        }
      }
    }
    // A finding the client named is offered wherever it stands. Others must lie on a row of the
    // range, both end rows included and columns ignored: a range from row 4 to 6 takes 4, 5 and 6.
    if (diagnostic == nullptr && (row < first->Line || row > last->Line)) continue;
    if (mends) WriteQuickFix(writer, document, rows, finding.FixTitle, *finding.Fix, diagnostic);
    if (finding.Ignore) {
      const std::string title = "Mark this " + std::string(KindRow(finding.Kind).Name) +
                                " as meant: an ignore comment above";
      WriteQuickFix(writer, document, rows, title, *finding.Ignore, diagnostic);
    }
  }
}

}  // namespace

bool AsksForKind(const rapidjson::Value* params, std::string_view kind) {
  const TJson* only = Member(Member(params, "context"), "only");
  if (only == nullptr || !only->IsArray()) return true;
  for (const TJson& named : only->GetArray()) {
    const std::optional<std::string_view> asked = StringOf(&named);
    // "source" matches "source.keyOrder" because a '.' follows it there; "sour" does not, as a 'c'
    // follows. Equal prefixes mean that asked is no longer than kind, so the index stays in
    // bounds.
    if (asked && kind.substr(0, asked->size()) == *asked &&
        (kind.size() == asked->size() || kind[asked->size()] == '.')) {
      return true;
    }
  }
  return false;
}

void WriteCodeActions(TJsonWriter& writer, const TDocumentView& document,
                      const rapidjson::Value* params, const TDocumentCheck& check,
                      const std::vector<TDocumentRewrite>& keyOrder) {
  writer.StartArray();
  const TRowIndex rows(document.Text, document.Encoding);
  if (AsksForKind(params, "quickfix")) WriteQuickFixes(writer, document, params, check, rows);
  // The request's "only" is not consulted for this action, so it is for the caller to pass no
  // edits when the action is not wanted.
  if (!keyOrder.empty()) {
    WriteAction(writer, document, rows, "Put the keys in the reference's order", kKeyOrderKind,
                nullptr, keyOrder);
  }
  writer.EndArray();
}

}  // namespace kestrine
