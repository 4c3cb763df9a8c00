// A document's findings as the protocol's diagnostics, each on the row of its
// line: published (textDocument/publishDiagnostics) or answered when the
// client asks for them (textDocument/diagnostic).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/output_buffer.h"
#include "io/program_sinks.h"
#include "lsp/document_findings.h"
#include "lsp/text_positions.h"

namespace kestrine {

// The most findings of a document shown at once. An editor takes in each
// diagnostic it is sent (Neovim 0.7 about 0.2 ms each: 7.4 s for the 36,625
// of a 2 MB file): 500 keep a keystroke's answer under a tenth of a second,
// and are more than a translator works through before the next check. The
// fail-on kinds go first; one more diagnostic says how many were left out.
inline constexpr std::size_t kMostDiagnostics = 500;

// One error on a row of a document (from 1) that kept it from being checked,
// or a project file at fault, from its column (from 1; 0: the whole row) to
// the row's end; Related points at the fault from elsewhere.
struct TRelatedLine {
  std::string Uri;
  std::int64_t Line = 1;
  std::int64_t Column = 0;
};
struct TDocumentProblem {
  std::int64_t Line = 1;
  std::int64_t Column = 0;
  std::string Message;
  std::optional<TRelatedLine> Related;
  // A project file's setting that loses what it says, yet keeps no document
  // from being checked, is a warning.
  TFindingLevel Level = TFindingLevel::Error;
};

// The diagnostics as a JSON array: of the check's findings, or of the
// problem that kept the document from being checked.
void AppendDiagnostics(TOutputBuffer& json, const TDocumentView& document,
                       const TDocumentCheck& check);
void AppendDiagnostics(TOutputBuffer& json, const TDocumentView& document,
                       const std::vector<TDocumentProblem>& problems);

// The publishDiagnostics notification, passed on a block at a time: a large
// document's findings are never held whole as their message.
void PassDiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check,
                            const TBlockPass& pass);
std::string DiagnosticsMessage(const TDocumentView& document, const TDocumentCheck& check);
std::string ProblemMessage(const TDocumentView& document,
                           const std::vector<TDocumentProblem>& problems);

}  // namespace kestrine
