// textDocument/publishDiagnostics for a document's findings, each on the row
// of its line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_findings.h"
#include "lsp/rpc_messages.h"
#include "lsp/text_positions.h"

namespace kestrine {

// The message is passed on a piece at a time: a large document's findings are
// tens of thousands of diagnostics, never held whole as their message.
void PassDiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check,
                            const TBlockPass& pass);
std::string DiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check);

// One error on a row of the document (from 1, the whole row): it could not
// be checked, or it is a project file at fault. related points at the fault
// from elsewhere.
struct TRelatedLine {
  std::string Uri;
  std::int64_t Line = 1;  // from 1
};
std::string ProblemMessage(const TDocumentView& document, std::int64_t line,
                           std::string_view message, const std::optional<TRelatedLine>& related);

}  // namespace kestrine
