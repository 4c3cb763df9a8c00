/*
 * Answers a completion request from the text between the start of the row and the cursor. Without
 * an "=" in it, the missing keys are offered; with one, the reference text of the key before it.
 * Both ways go through WriteItem, whose edit names the exact range to replace, so the client need
 * not guess where the typed word begins.
 */
#include "lsp/key_completion.h"

#include <cstdio>

#include "language_file_reader.h"
#include "lsp/protocol_json.h"
#include "lsp/reference_text_shown.h"
#include "report/json_writer.h"
#include "utf8_encoder.h"

namespace kestrine {
namespace {

// Numbers of the protocol's CompletionItemKind. Its SymbolKind counts differently: a property is 7
// there.
constexpr int kTextKind = 1;
constexpr int kPropertyKind = 10;

// An item that replaces range with newText.
void WriteItem(TJsonWriter& writer, std::string_view label, int kind, const TRange& range,
               std::string_view newText, std::string_view documentation, std::size_t order) {
  writer.StartObject();
  writer.Key("label");
  WriteString(writer, label);
  writer.Key("kind");
  writer.Int(kind);
  // The key list's order, whatever the client sorts by.
  char sortText[16];
  // Clients compare sortText as text, so the zeros matter: "000002" comes before "000010", while a
  // bare "10" would come before "2".
  std::snprintf(sortText, sizeof sortText, "%06zu", order);
  writer.Key("sortText");
  writer.String(sortText);
  writer.Key("filterText");
  WriteString(writer, label);
  if (!documentation.empty()) {
    writer.Key("documentation");
    WriteString(writer, documentation);
  }
  writer.Key("textEdit");
  WriteTextEdit(writer, range, newText);
  writer.EndObject();
}

}  // namespace

void WriteKeyCompletion(TJsonWriter& writer, const TDocumentView& document, TPosition position,
                        const std::vector<std::string>& missingKeys, const TReferenceTexts* texts) {
  const std::size_t rowStart = OffsetOf(document.Text, {position.Line, 0}, document.Encoding);
  const std::size_t cursor = OffsetOf(document.Text, position, document.Encoding);
  // What follows the cursor has no say: in "KEY=x" with the cursor after "KE", keys are offered.
  const std::string_view typed = document.Text.substr(rowStart, cursor - rowStart);
  const std::size_t equals = typed.find('=');
  writer.StartArray();
  if (equals != std::string_view::npos) {
    const std::string text = ReferenceTextShown(texts, NarrowFromUtf8(typed.substr(0, equals)));
    if (!text.empty()) {
      // For "KEY=ab" with the cursor at the end, the range runs from character 4 to 6: "ab" is
      // replaced and "KEY=" stays. With no text to offer, the array is left empty.
      const TPosition afterEquals{position.Line,
                                  UnitsOf(typed.substr(0, equals + 1), document.Encoding)};
      WriteItem(writer, text, kTextKind, {afterEquals, position}, text, {}, 0);
    }
  } else {
    // Every missing key is written, whatever was typed; the client narrows the list by filterText.
    const TRange typedRange{{position.Line, 0}, position};
    for (std::size_t i = 0; i < missingKeys.size(); ++i) {
      const std::string& key = missingKeys[i];
      WriteItem(writer, key, kPropertyKind, typedRange, key + "=",
                ReferenceTextShown(texts, NarrowFromUtf8(key)), i);
    }
  }
  writer.EndArray();
}

}  // namespace kestrine
