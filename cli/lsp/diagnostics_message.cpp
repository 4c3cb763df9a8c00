#include "lsp/diagnostics_message.h"

#include <algorithm>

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
void AppendRelated(TJsonText& json, std::string_view quotedDocumentUri,
                   const TDiagnostic& diagnostic) {
  json.Raw(",\"relatedInformation\":[{\"location\":{\"uri\":");
  if (diagnostic.RelatedUri) {
    json.String(*diagnostic.RelatedUri);
  } else {
    json.Raw(quotedDocumentUri);
  }
  json.Raw(",\"range\":");
  json.Range(*diagnostic.Related);
  json.Raw("},\"message\":");
  json.String(diagnostic.RelatedMessage);
  json.Raw("}]");
}

void AppendDiagnostic(TJsonText& json, std::string_view quotedUri, const TDiagnostic& diagnostic) {
  json.Raw("{\"range\":");
  json.Range(diagnostic.Range);
  json.Raw(",\"severity\":");
  json.Number(SeverityOf(diagnostic.Level));
  if (diagnostic.Kind) {
    json.Raw(",\"code\":");
    json.String(KindRow(*diagnostic.Kind).Name);
  }
  json.Raw(kSourceField);
  json.Raw(",\"message\":");
  json.String(diagnostic.Message);
  if (diagnostic.Related) {
    AppendRelated(json, quotedUri, diagnostic);
  }
  json.Raw("}");
}

// The notification for a document and its diagnostics, written by each in turn.
template <typename TForEachDiagnostic>
void PassPublished(const TDocumentView& document, TForEachDiagnostic&& forEachDiagnostic,
                   const TPiecePass& pass) {
  TJsonText uri;
  uri.String(document.Uri);
  PassNotification(
      "textDocument/publishDiagnostics",
      [&](TJsonText& json) {
        json.Raw("{\"uri\":");
        json.Raw(uri.Text());
        if (document.Version) {
          json.Raw(",\"version\":");
          json.Number(*document.Version);
        }
        json.Raw(",\"diagnostics\":[");
        bool first = true;
        forEachDiagnostic([&](const TDiagnostic& diagnostic) {
          if (!first) json.Raw(",");
          first = false;
          AppendDiagnostic(json, uri.Text(), diagnostic);
        });
        json.Raw("]}");
      },
      pass);
}

std::string Whole(const std::function<void(const TPiecePass&)>& passMessage) {
  std::string message;
  passMessage([&message](std::string_view piece) { message += piece; });
  return message;
}

}  // namespace

void PassDiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check,
                            const TPiecePass& pass) {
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
  return Whole([&](const TPiecePass& pass) { PassDiagnosticsMessage(document, check, pass); });
}

std::string ProblemMessage(const TDocumentView& document, std::int64_t line,
                           std::string_view message, const std::optional<TRelatedLine>& related) {
  const auto wholeRow = [](std::int64_t row) { return TRange{{row - 1, 0}, {row, 0}}; };
  // It may name a path in the bytes of no encoding.
  const std::string validMessage = ValidUtf8(message);
  return Whole([&](const TPiecePass& pass) {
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
