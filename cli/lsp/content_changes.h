// A didChange's contentChanges applied to a document's text, in order: each
// replaces a range of it, or the whole text when it has no range.
#pragma once

#include <optional>
#include <string>

#include "lsp/protocol_json.h"
#include "lsp/text_positions.h"

namespace kestrine {

// None when all were applied; else what is wrong with the change that
// stopped it, those before it applied.
std::optional<std::string> ApplyContentChanges(std::string& text, const TJson* changes,
                                               TPositionEncoding encoding);

}  // namespace kestrine
