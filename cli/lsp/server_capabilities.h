// What the server answers initialize with: the encoding of positions it
// chose from what the client offers, and what it can do.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/protocol_json.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

// UTF-8 when the client offers it, since the documents are held as UTF-8;
// else UTF-16, which every client takes.
TPositionEncoding ChosenEncoding(const TJson* initializeParams);

// Whether the client asks for a document's diagnostics
// (textDocument/diagnostic) rather than being sent them.
bool PullsDiagnostics(const TJson* initializeParams);

// The length the client asks the reference hints to be cut to
// (initializationOptions.referenceHintLength), else the default.
std::size_t ReferenceHintLength(const TJson* initializeParams);

// What the client can do for the server, as its capabilities say.
struct TClientAbilities {
  // It watches files the server names (workspace/didChangeWatchedFiles,
  // registered dynamically).
  bool WatchesFiles = false;
  // It asks again for inlay hints, or for diagnostics, when told to.
  bool RefreshesHints = false;
  bool RefreshesDiagnostics = false;
};
TClientAbilities ClientAbilities(const TJson* initializeParams);

// The params of client/registerCapability that has the client watch the
// files of the glob patterns.
void WriteWatchRegistration(TJsonWriter& writer, const std::string& id,
                            const std::vector<std::string>& patterns);

void WriteCapabilities(TJsonWriter& writer, TPositionEncoding encoding, std::string_view version);

}  // namespace kestrine
