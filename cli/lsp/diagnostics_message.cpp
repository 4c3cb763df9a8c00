#include "lsp/diagnostics_message.h"

#include <algorithm>

#include "lsp/rpc_messages.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

constexpr std::string_view kSource = "kestrine-lint";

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

void WritePosition(TRpcWriter& writer, const TPosition& position) {
  writer.StartObject();
  writer.Key("line");
  writer.Int64(position.Line);
  writer.Key("character");
  writer.Int64(position.Character);
  writer.EndObject();
}

void WriteRange(TRpcWriter& writer, const TRange& range) {
  writer.StartObject();
  writer.Key("start");
  WritePosition(writer, range.Start);
  writer.Key("end");
  WritePosition(writer, range.End);
  writer.EndObject();
}

void WriteHead(TRpcWriter& writer, const TPublishedDocument& document) {
  writer.Key("uri");
  WriteText(writer, document.Uri);
  if (document.Version) {
    writer.Key("version");
    writer.Int64(*document.Version);
  }
}

void WriteRelated(TRpcWriter& writer, std::string_view uri, const TRange& range,
                  std::string_view message) {
  writer.Key("relatedInformation");
  writer.StartArray();
  writer.StartObject();
  writer.Key("location");
  writer.StartObject();
  writer.Key("uri");
  WriteText(writer, uri);
  writer.Key("range");
  WriteRange(writer, range);
  writer.EndObject();
  writer.Key("message");
  WriteText(writer, message);
  writer.EndObject();
  writer.EndArray();
}

}  // namespace

std::string DiagnosticsMessage(const TPublishedDocument& document,
                               const std::vector<TDocumentFinding>& findings) {
  // Every row wanted, found in one pass over the text.
  std::vector<std::int64_t> lines;
  for (const TDocumentFinding& finding : findings) {
    if (finding.Line) lines.push_back(*finding.Line);
    if (finding.FirstLine) lines.push_back(*finding.FirstLine);
  }
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  const std::vector<TRange> rows = RowsOfCheckLines(document.Text, lines, document.Encoding);
  const auto rowOf = [&](std::int64_t line) {
    return rows[static_cast<std::size_t>(std::lower_bound(lines.begin(), lines.end(), line) -
                                         lines.begin())];
  };

  return Notification("textDocument/publishDiagnostics", [&](TRpcWriter& writer) {
    writer.StartObject();
    WriteHead(writer, document);
    writer.Key("diagnostics");
    writer.StartArray();
    for (const TDocumentFinding& finding : findings) {
      writer.StartObject();
      writer.Key("range");
      WriteRange(writer, finding.Line ? rowOf(*finding.Line) : TRange{});
      writer.Key("severity");
      writer.Int(SeverityOf(finding.Level));
      writer.Key("code");
      WriteText(writer, KindRow(finding.Kind).Name);
      writer.Key("source");
      WriteText(writer, kSource);
      writer.Key("message");
      WriteText(writer, ValidUtf8(finding.Message));
      if (finding.FirstLine) {
        WriteRelated(writer, document.Uri, rowOf(*finding.FirstLine), "first given here");
      }
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
  });
}

std::string ProblemMessage(const TPublishedDocument& document, std::int64_t line,
                           std::string_view message, const std::optional<TRelatedLine>& related) {
  const auto wholeRow = [](std::int64_t row) { return TRange{{row - 1, 0}, {row, 0}}; };
  return Notification("textDocument/publishDiagnostics", [&](TRpcWriter& writer) {
    writer.StartObject();
    WriteHead(writer, document);
    writer.Key("diagnostics");
    writer.StartArray();
    writer.StartObject();
    writer.Key("range");
    WriteRange(writer, wholeRow(line));
    writer.Key("severity");
    writer.Int(SeverityOf(TFindingLevel::Error));
    writer.Key("source");
    WriteText(writer, kSource);
    writer.Key("message");
    WriteText(writer, ValidUtf8(message));
    if (related) WriteRelated(writer, related->Uri, wholeRow(related->Line), "the fault");
    writer.EndObject();
    writer.EndArray();
    writer.EndObject();
  });
}

}  // namespace kestrine
