/*
 * Finds the lines that give keys, in an open document and in a file on disk. WriteKeySymbols uses
 * the document's finished check, while RowGivingKey reads the file and runs the linter over it
 * with TKeyLineFinder as its sink, so that both go by the linter's reading of a key. Each builds a
 * TRowIndex over the same bytes that the offsets count in, to turn them into the client's
 * positions.
 */
#include "lsp/key_lines.h"

#include <algorithm>

#include "check/lint_check.h"
#include "language_file_reader.h"
#include "lsp/protocol_json.h"
#include "lsp/row_index.h"
#include "report/json_writer.h"

namespace kestrine {
namespace {

// Where the check reads the first line that gives a key of the key list.
class TKeyLineFinder : public TLintSink {
 public:
  // Only a view is kept, so the caller's key must outlive the finder.
  explicit TKeyLineFinder(std::string_view key) : Key(key) {}

  bool WantsFindings() const override { return false; }
  bool WantsPlaces() const override { return true; }
  void OnLineRead(const TLineRead& line) override {
    // Testing Found first keeps the earliest line when a key is repeated. A key marked Cut is
    // passed over even if its text matches.
    if (!Found && line.Verdict == TLineVerdict::Conformed && line.Key && !line.Key->Cut &&
        line.Key->Text == Key) {
      Found = line.Bytes;
    }
  }
  void OnFinding(const TFindingView&) override {}
  void OnEnd(const TItems&, const TLintSummary&) override {}

  std::optional<TByteSpan> Found;

 private:
  std::string_view Key;
};

}  // namespace

void WriteKeySymbols(TJsonWriter& writer, std::string_view text, const TDocumentCheck& check,
                     TPositionEncoding encoding) {
  const TRowIndex rows(text, encoding);
  constexpr int kPropertyKind = 7;
  writer.StartArray();
  for (const TDocumentLine& line : check.Lines) {
    // A symbol's name may not be empty in the protocol, so a line such as "=x" gets none.
    if (!line.Key || line.Key->empty()) continue;
    const TRange row = rows.RowAt(line.RowStart);
    writer.StartObject();
    writer.Key("name");
    WriteString(writer, ValidUtf8(*line.Key));
    writer.Key("kind");
    writer.Int(kPropertyKind);
    writer.Key("range");
    WriteRange(writer, row);
    writer.Key("selectionRange");
    // The key, within the row when a line feed in it starts another.
    TPosition keyEnd = row.End;
    if (line.KeyBytes) {
      const TPosition end = rows.PositionOf(line.KeyBytes->To);
      // The protocol wants selectionRange inside range. On a row that ends at 9, a key ending at 3
      // selects up to 3; a key that ends on a later row selects the whole row.
      if (end.Line == row.Start.Line) keyEnd.Character = std::min(end.Character, row.End.Character);
    }
    WriteRange(writer, {row.Start, keyEnd});
    writer.EndObject();
  }
  writer.EndArray();
}

std::optional<TRange> RowGivingKey(const std::string& path, std::string_view key,
                                   const TReferenceList& keys, TPositionEncoding encoding) {
  std::string bytes;
  // The whole file is held, because the offset found is turned into a row only after the check. A
  // read error goes on to the caller.
  ReadFileBlocks(path,
                 [&bytes](const char* block, std::size_t count) { bytes.append(block, count); });
  TKeyLineFinder finder(key);
  TLinter(keys).Check(
      [&bytes](const TBlockSink& onBlock) {
        if (!bytes.empty()) onBlock(bytes.data(), bytes.size());
      },
      finder);
  if (!finder.Found) return std::nullopt;
  const TRowIndex rows(bytes, encoding);
  // RowAt is given the start of a row, so the offset found is brought back to one first.
  return rows.RowAt(RowStartOf(bytes, static_cast<std::size_t>(finder.Found->From)));
}

}  // namespace kestrine
