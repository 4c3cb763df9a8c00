/*
 * Turns a check's findings, or the problems that took their place, into the protocol's
 * diagnostics. Both AppendDiagnostics overloads fill a TDiagnostic for each entry and hand it to
 * AppendArray's callback, which writes it at once. PassPublished wraps such an array in a
 * publishDiagnostics notification and passes it on in pieces, and Whole joins the pieces for
 * callers that want a single string. Lines and columns count from 1 in the input and from 0 in the
 * ranges written.
 */
#include "lsp/diagnostics_message.h"

#include <algorithm>

#include "lsp/document_uri.h"
#include "lsp/protocol_json.h"
#include "lsp/row_index.h"
#include "lsp/rpc_messages.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

// The "source" of every diagnostic, "kestrine-lint", as it is written.
constexpr std::string_view kSourceField = ",\"source\":\"kestrine-lint\"";

// The protocol's numbers: 1 is an error, 2 a warning, 3 information. The return after the switch
// covers a value that is none of the enumerators.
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
  // RelatedMessage and RelatedUri are written only when this is set.
  std::optional<TRange> Related;
  // Like Message, a view: the string behind it has to live until the diagnostic has been appended.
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
    // Already a JSON string with its quotes, so it goes in raw; AppendJsonString would quote it a
    // second time.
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

// "[" the diagnostics, each written by forEachDiagnostic in turn "]".
template <typename TForEachDiagnostic>
void AppendArray(TOutputBuffer& json, std::string_view quotedUri,
                 TForEachDiagnostic&& forEachDiagnostic) {
  json.Put('[');
  bool first = true;
  forEachDiagnostic([&](const TDiagnostic& diagnostic) {
    if (!first) json.Put(',');
    first = false;
    AppendDiagnostic(json, quotedUri, diagnostic);
    json.EndRecord();
  });
  json.Put(']');
}

// The notification for a document and its diagnostics, written by
// appendDiagnostics.
template <typename TAppendDiagnostics>
void PassPublished(const TDocumentView& document, TAppendDiagnostics&& appendDiagnostics,
                   const TBlockPass& pass) {
  PassNotification(
      "textDocument/publishDiagnostics",
      [&](TOutputBuffer& json) {
        json.Append("{\"uri\":");
        AppendJsonString(json, document.Uri);
        // A document without a version leaves the field out.
        if (document.Version) {
          json.Append(",\"version\":");
          json.AppendNumber(*document.Version);
        }
        json.Append(",\"diagnostics\":");
        appendDiagnostics(json);
        json.Put('}');
      },
      pass);
}

// Holds the entire message in memory, unlike the Pass functions, which hand each piece on.
std::string Whole(const std::function<void(const TBlockPass&)>& passMessage) {
  std::string message;
  passMessage([&message](std::string_view piece) { message += piece; });
  return message;
}

// Which findings are shown: all, or the first kMostDiagnostics of the
// fail-on kinds and then of the others, in the check's order.
std::vector<bool> ShownFindings(const TDocumentCheck& check) {
  std::vector<bool> shown(check.Findings.size(), false);
  std::size_t room = kMostDiagnostics;
  // Two passes share the same room. With 600 findings of which 450 are errors, the first pass
  // marks the 450 and leaves room for 50, and the second marks the first 50 of the other 150. Only
  // flags are set, so the shown findings keep the check's order when written.
  for (const bool failing : {true, false}) {
    for (std::size_t i = 0; i < shown.size() && room > 0; ++i) {
      if ((check.Findings[i].Level == TFindingLevel::Error) != failing) continue;
      shown[i] = true;
      --room;
    }
  }
  return shown;
}

std::string LeftOutMessage(std::size_t count, std::string_view uri) {
  const std::optional<std::string> path = PathOfUri(uri);
  // The path may hold bytes that are not UTF-8, which a message must not; a URI that gives no path
  // is worded as FILE.
  return std::to_string(count) + " more findings are not shown here; kestrine-lint " +
         (path ? ValidUtf8(*path) : std::string("FILE")) + " lists them all";
}

}  // namespace

void AppendDiagnostics(TOutputBuffer& json, const TDocumentView& document,
                       const TDocumentCheck& check) {
  const TRowIndex rows(document.Text, document.Encoding);
  const TPosition end = rows.End();
  const auto rowOf = [&](std::int64_t number) {
    const std::optional<std::size_t> start = check.RowStartOfLine(number);
    // A line that is not found, or that starts at the very end of the text, gets an empty range at
    // the document's end.
    return start && *start < document.Text.size() ? rows.RowAt(*start) : TRange{end, end};
  };
  const bool capped = check.Findings.size() > kMostDiagnostics;
  // Left empty when everything fits; the loop below tests capped first and so never indexes it
  // then.
  const std::vector<bool> shown = capped ? ShownFindings(check) : std::vector<bool>();
  // The URI is quoted once here and reused for every related place in this document.
  AppendArray(json, JsonString(document.Uri), [&](const auto& append) {
    for (std::size_t i = 0; i < check.Findings.size(); ++i) {
      if (capped && !shown[i]) continue;
      const TDocumentFinding& finding = check.Findings[i];
      TDiagnostic diagnostic;
      // The exact span is preferred, then the whole row of the line; a finding with neither stands
      // at the document's start.
      diagnostic.Range = finding.Span   ? TRange{rows.PositionOf(finding.Span->From),
                                               rows.PositionOf(finding.Span->To)}
                         : finding.Line ? rowOf(*finding.Line)
                                        : TRange{};
      diagnostic.Level = finding.Level;
      diagnostic.Kind = finding.Kind;
      diagnostic.Message = finding.Message;
      // Set for every finding, but it reaches the output only if FirstLine below supplies a place
      // for it.
      diagnostic.RelatedMessage = finding.Id == TFindingId::RepeatedKey
                                      ? "first given here"
                                      : "translated another way here";
      if (finding.FirstLine) diagnostic.Related = rowOf(*finding.FirstLine);
      append(diagnostic);
    }
    // This one comes on top of the cap: 620 findings give 500 diagnostics and one more that speaks
    // of 120 left out. It has no kind, so no "code" is written for it.
    if (capped) {
      const std::string leftOut =
          LeftOutMessage(check.Findings.size() - kMostDiagnostics, document.Uri);
      TDiagnostic more;
      more.Level = TFindingLevel::Note;
      more.Message = leftOut;
      append(more);
    }
  });
}

// No cap applies here: every problem is written, in the order given.
void AppendDiagnostics(TOutputBuffer& json, const TDocumentView& document,
                       const std::vector<TDocumentProblem>& problems) {
  const auto rowFrom = [](std::int64_t row, std::int64_t column) {
    return TRange{{row - 1, std::max<std::int64_t>(column - 1, 0)}, {row, 0}};
  };
  AppendArray(json, JsonString(document.Uri), [&](const auto& append) {
    for (const TDocumentProblem& problem : problems) {
      // It may name a path in the bytes of no encoding.
      const std::string message = ValidUtf8(problem.Message);
      TDiagnostic diagnostic;
      diagnostic.Range = rowFrom(problem.Line, problem.Column);
      diagnostic.Level = problem.Level;
      // message lives only for this turn of the loop, which is enough because append writes the
      // diagnostic before it returns.
      diagnostic.Message = message;
      if (problem.Related) {
        diagnostic.Related = rowFrom(problem.Related->Line, problem.Related->Column);
        diagnostic.RelatedMessage = "the fault";
        // The related place may be in another document, so its own URI is given in place of the
        // quoted one.
        diagnostic.RelatedUri = problem.Related->Uri;
      }
      append(diagnostic);
    }
  });
}

void PassDiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check,
                            const TBlockPass& pass) {
  // The findings are written straight into the notification's buffer, with no array built
  // beforehand.
  PassPublished(
      document, [&](TOutputBuffer& json) { AppendDiagnostics(json, document, check); }, pass);
}

std::string DiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check) {
  return Whole([&](const TBlockPass& pass) { PassDiagnosticsMessage(document, check, pass); });
}

std::string ProblemMessage(const TDocumentView& document,
                           const std::vector<TDocumentProblem>& problems) {
  return Whole([&](const TBlockPass& pass) {
    PassPublished(
        document, [&](TOutputBuffer& json) { AppendDiagnostics(json, document, problems); }, pass);
  });
}

}  // namespace kestrine
