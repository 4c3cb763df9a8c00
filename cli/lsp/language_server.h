// kestrine-lint --lsp: the check for an editor, over the Language Server
// Protocol on standard input and output.
//
//   input -> TMessageReader -> JSON-RPC dispatch -> open documents
//         -> the project's settings -> TLinter -> diagnostics -> output
//
// Nothing but the protocol's messages goes to out; what is logged goes to err.
#pragma once

#include <string_view>

#include "io/output_sink.h"
#include "lsp/message_reader.h"

namespace kestrine {

// Serves one client until it says exit or goes away. Returns the exit status
// the protocol gives: 0 when shutdown came before, 1 otherwise.
int RunLanguageServer(const TByteSource& input, TOutputSink& out, TOutputSink& err,
                      std::string_view version);

}  // namespace kestrine
