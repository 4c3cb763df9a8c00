// Quick fixes for a document's findings, each an edit of the document: the
// missing keys appended (the very lines --format=template writes), a
// look-alike key changed to the name it resembles, a repeated line removed, a
// text's blanks at its edges made the reference's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

#include "lsp/document_findings.h"
#include "lsp/rpc_messages.h"
#include "lsp/text_positions.h"
#include "setup/run_setup.h"

namespace kestrine {

struct TActionDocument {
  std::string_view Uri;
  std::string_view Text;
  TPositionEncoding Encoding = TPositionEncoding::Utf16;
  // Its file, if it is one.
  std::optional<std::string> Path;
};

// CodeAction[] for the findings on the rows of the request's range, and for
// those the diagnostics of its context name; each fix carries the diagnostic
// the client named for its finding. setup: the one the findings were found
// with.
void WriteCodeActions(TRpcWriter& writer, const TActionDocument& document,
                      const rapidjson::Value* params, const std::vector<TDocumentFinding>& findings,
                      TRunSetup& setup);

}  // namespace kestrine
