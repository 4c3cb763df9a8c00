/*
 * Reads the client's initialize parameters and writes the server's side of the handshake. The
 * reading functions walk the JSON through nested Member calls and test only the last result, so an
 * absent step has to come through as null and ends in a default. WriteCapabilities is handed the
 * encoding already chosen and builds the answer, while WriteWatchRegistration builds the
 * parameters of a separate request. The functions keep no state between calls.
 */
#include "lsp/server_capabilities.h"

#include "lsp/code_actions.h"
#include "lsp/reference_hints.h"

namespace kestrine {
namespace {

void WriteOneString(TJsonWriter& writer, const char* key, const char* value) {
  writer.Key(key);
  writer.StartArray();
  writer.String(value);
  writer.EndArray();
}

}  // namespace

TPositionEncoding ChosenEncoding(const TJson* initializeParams) {
  const TJson* offered =
      Member(Member(Member(initializeParams, "capabilities"), "general"), "positionEncodings");
  if (offered != nullptr && offered->IsArray()) {
    // The whole list is searched, so the client's order of preference does not count: utf-16
    // before utf-8 still gives Utf8.
    for (const TJson& encoding : offered->GetArray()) {
      if (StringOf(&encoding) == std::string_view("utf-8")) return TPositionEncoding::Utf8;
    }
  }
  return TPositionEncoding::Utf16;
}

bool PullsDiagnostics(const TJson* initializeParams) {
  const TJson* pull =
      Member(Member(Member(initializeParams, "capabilities"), "textDocument"), "diagnostic");
  return pull != nullptr && pull->IsObject();
}

std::size_t ReferenceHintLength(const TJson* initializeParams) {
  const auto length =
      IntegerOf(Member(Member(initializeParams, "initializationOptions"), "referenceHintLength"));
  // An absent, zero or negative length falls back to the default: 25 stays 25, 0 gives 40. The
  // sign is tested before the cast, as a negative would become a huge std::size_t.
  return length && *length > 0 ? static_cast<std::size_t>(*length) : kReferenceHintLength;
}

TClientAbilities ClientAbilities(const TJson* initializeParams) {
  const TJson* workspace = Member(Member(initializeParams, "capabilities"), "workspace");
  // Only a literal true counts; an absent member, null or false leaves the ability off.
  const auto says = [](const TJson* value) { return value != nullptr && value->IsTrue(); };
  TClientAbilities abilities;
  abilities.WatchesFiles =
      says(Member(Member(workspace, "didChangeWatchedFiles"), "dynamicRegistration"));
  abilities.RefreshesHints = says(Member(Member(workspace, "inlayHint"), "refreshSupport"));
  abilities.RefreshesDiagnostics = says(Member(Member(workspace, "diagnostics"), "refreshSupport"));
  return abilities;
}

void WriteWatchRegistration(TJsonWriter& writer, const std::string& id,
                            const std::vector<std::string>& patterns) {
  writer.StartObject();
  writer.Key("registrations");
  writer.StartArray();
  writer.StartObject();
  writer.Key("id");
  WriteString(writer, id);
  writer.Key("method");
  writer.String("workspace/didChangeWatchedFiles");
  writer.Key("registerOptions");
  writer.StartObject();
  writer.Key("watchers");
  writer.StartArray();
  for (const std::string& pattern : patterns) {
    writer.StartObject();
    writer.Key("globPattern");
    WriteAnyString(writer, pattern);
    writer.EndObject();
  }
  writer.EndArray();
  writer.EndObject();
  writer.EndObject();
  writer.EndArray();
  writer.EndObject();
}

void WriteCapabilities(TJsonWriter& writer, TPositionEncoding encoding, std::string_view version) {
  writer.StartObject();
  writer.Key("capabilities");
  writer.StartObject();
  writer.Key("positionEncoding");
  // This has to be the encoding that positions are counted in: é is one unit in UTF-16 and two in
  // UTF-8, so a mismatch would shift the columns after it.
  writer.String(encoding == TPositionEncoding::Utf8 ? "utf-8" : "utf-16");
  for (const char* provider :
       {"hoverProvider", "documentSymbolProvider", "definitionProvider", "inlayHintProvider"}) {
    writer.Key(provider);
    writer.Bool(true);
  }
  writer.Key("codeActionProvider");
  writer.StartObject();
  writer.Key("codeActionKinds");
  writer.StartArray();
  writer.String("quickfix");
  writer.String(kKeyOrderKind);
  writer.EndArray();
  writer.EndObject();
  writer.Key("diagnosticProvider");
  writer.StartObject();
  writer.Key("interDocumentDependencies");
  // Tells the client that an edit to one document does not alter another's diagnostics, so it need
  // not ask again for the others.
  writer.Bool(false);
  writer.Key("workspaceDiagnostics");
  writer.Bool(false);
  writer.EndObject();
  writer.Key("completionProvider");
  writer.StartObject();
  WriteOneString(writer, "triggerCharacters", "=");
  writer.EndObject();
  writer.Key("textDocumentSync");
  writer.StartObject();
  writer.Key("openClose");
  writer.Bool(true);
  writer.Key("change");
  writer.Int(2);  // incremental
  writer.Key("save");
  writer.StartObject();
  writer.Key("includeText");
  // A save notification then comes without the text, so the server's copy rests on the open and
  // change notifications.
  writer.Bool(false);
  writer.EndObject();
  writer.EndObject();
  writer.EndObject();
  writer.Key("serverInfo");
  writer.StartObject();
  writer.Key("name");
  writer.String("kestrine-lint");
  writer.Key("version");
  WriteString(writer, version);
  writer.EndObject();
  writer.EndObject();
}

}  // namespace kestrine
