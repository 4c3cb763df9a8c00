// The edits that give a document the bytes --sync would write to its file:
// its keys in the reference's order, the lines it lacks added. Moved lines are
// the document's own text; added lines end as the editor ends the file's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lsp/document_findings.h"
#include "setup/run_setup.h"

namespace kestrine {

struct TDocumentRewrite {
  TTextSpan Replaced;
  std::string NewText;  // UTF-8
};

// None when the document is in order and lacks nothing, or gives a key twice
// (which text to keep is the translator's choice).
std::vector<TDocumentRewrite> DocumentKeyOrder(std::string_view text,
                                               const std::optional<std::string>& path,
                                               TRunSetup& setup);

}  // namespace kestrine
