#include "lsp/diagnostics_message.h"

#include <algorithm>

#include "lsp/protocol_json.h"
#include "lsp/row_index.h"
#include "lsp/rpc_messages.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

// The "source" of every diagnostic, "kestrine-lint", as it is written.
constexpr std::string_view kSourceField = ",\"source\":\"kestrine-lint\"";

int SeverityOf(TFindingLevel level) {
  switch (level) {
    case TFindingLevel::Error:
      return 1;
    case TFindingLevel::Warning:
      return 2;
    case TFindingLevel::Note:
      return 3;
  }
  return 3;
}

// One diagnostic: {"range":..,"severity":..,["code":..,]"source":..,"message":..
// [,"relatedInformation":..]}.
struct TDiagnostic {
  TRange Range;
  TFindingLevel Level = TFindingLevel::Error;
  std::optional<TFindingKind> Kind;
  std::string_view Message;  // valid UTF-8
  std::optional<TRange> Related;
  std::string_view RelatedMessage;
  // Where Related is when not in the document itself.
  std::optional<std::string_view> RelatedUri;
};

// "relatedInformation": one place elsewhere and what it is.
void AppendRelated(TOutputBuffer& json, std::string_view quotedDocumentUri,
                   const TDiagnostic& diagnostic) {
  json.Append(",\"relatedInformation\":[{\"location\":{\"uri\":");
  if (diagnostic.RelatedUri) {
    AppendJsonString(json, *diagnostic.RelatedUri);
  } else {
    json.Append(quotedDocumentUri);
  }
  json.Append(",\"range\":");
  AppendRange(json, *diagnostic.Related);
  json.Append("},\"message\":");
  AppendJsonString(json, diagnostic.RelatedMessage);
  json.Append("}]");
}

void AppendDiagnostic(TOutputBuffer& json, std::string_view quotedUri,
                      const TDiagnostic& diagnostic) {
  json.Append("{\"range\":");
  AppendRange(json, diagnostic.Range);
  json.Append(",\"severity\":");
  json.AppendNumber(SeverityOf(diagnostic.Level));
  if (diagnostic.Kind) {
    json.Append(",\"code\":");
    AppendJsonString(json, KindRow(*diagnostic.Kind).Name);
  }
  json.Append(kSourceField);
  json.Append(",\"message\":");
  AppendJsonString(json, diagnostic.Message);
  if (diagnostic.Related) {
    AppendRelated(json, quotedUri, diagnostic);
  }
  json.Put('}');
}

// The notification for a document and its diagnostics, written by each in turn.
template <typename TForEachDiagnostic>
void PassPublished(const TDocumentView& document, TForEachDiagnostic&& forEachDiagnostic,
                   const TBlockPass& pass) {
  const std::string uri = JsonString(document.Uri);
  PassNotification(
      "textDocument/publishDiagnostics",
      [&](TOutputBuffer& json) {
        json.Append("{\"uri\":");
        json.Append(uri);
        if (document.Version) {
          json.Append(",\"version\":");
          json.AppendNumber(*document.Version);
        }
        json.Append(",\"diagnostics\":[");
        bool first = true;
        forEachDiagnostic([&](const TDiagnostic& diagnostic) {
          if (!first) json.Put(',');
          first = false;
          AppendDiagnostic(json, uri, diagnostic);
          json.EndRecord();
        });
        json.Append("]}");
      },
      pass);
}

std::string Whole(const std::function<void(const TBlockPass&)>& passMessage) {
  std::string message;
  passMessage([&message](std::string_view piece) { message += piece; });
  return message;
}

}  // namespace

void PassDiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check,
                            const TBlockPass& pass) {
  const TRowIndex rows(document.Text, document.Encoding);
  const TPosition end = rows.End();
  // Each line's row is worked out once: the message is written twice, and a
  // key's first line is named by every repeat of it.
  std::vector<std::optional<TRange>> known(check.Lines.size() + 2);
  const auto rowOf = [&](std::int64_t number) {
    const auto at = static_cast<std::size_t>(number);
    if (at < known.size() && known[at]) return *known[at];
    const std::optional<std::size_t> start = check.RowStartOfLine(number);
    const TRange row =
        start && *start < document.Text.size() ? rows.RowAt(*start) : TRange{end, end};
    if (at < known.size()) known[at] = row;
    return row;
  };
  PassPublished(
      document,
      [&](const auto& append) {
        for (const TDocumentFinding& finding : check.Findings) {
          TDiagnostic diagnostic;
          diagnostic.Range = finding.Line ? rowOf(*finding.Line) : TRange{};
          diagnostic.Level = finding.Level;
          diagnostic.Kind = finding.Kind;
          diagnostic.Message = finding.Message;
          diagnostic.RelatedMessage = "first given here";
          if (finding.FirstLine) diagnostic.Related = rowOf(*finding.FirstLine);
          append(diagnostic);
        }
      },
      pass);
}

std::string DiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check) {
  return Whole([&](const TBlockPass& pass) { PassDiagnosticsMessage(document, check, pass); });
}

std::string ProblemMessage(const TDocumentView& document, std::int64_t line,
                           std::string_view message, const std::optional<TRelatedLine>& related) {
  const auto wholeRow = [](std::int64_t row) { return TRange{{row - 1, 0}, {row, 0}}; };
  // It may name a path in the bytes of no encoding.
  const std::string validMessage = ValidUtf8(message);
  return Whole([&](const TBlockPass& pass) {
    PassPublished(
        document,
        [&](const auto& append) {
          TDiagnostic diagnostic;
          diagnostic.Range = wholeRow(line);
          diagnostic.Message = validMessage;
          if (related) {
            diagnostic.Related = wholeRow(related->Line);
            diagnostic.RelatedMessage = "the fault";
            diagnostic.RelatedUri = related->Uri;
          }
          append(diagnostic);
        },
        pass);
  });
}

}  // namespace kestrine
