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
#include "lsp/document_key_order.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

// CodeAction[] for the fixes the check's findings carry, on the rows of the
// request's range and for the findings the diagnostics of its context name;
// each fix carries the diagnostic the client named for its finding. A fix
// that would leave the document as it is is not offered.
//
// After them, when there are any, the source action that puts the keys in
// the reference's order (kKeyOrderKind): keyOrder, its edits.
void WriteCodeActions(TJsonWriter& writer, const TDocumentView& document,
                      const rapidjson::Value* params, const TDocumentCheck& check,
                      const std::vector<TDocumentRewrite>& keyOrder);

inline constexpr const char* kKeyOrderKind = "source.keyOrder";

// Whether the request asks for actions of the kind: it names no kinds, or
// names the kind or one it belongs to ("source" holds "source.keyOrder").
bool AsksForKind(const rapidjson::Value* params, std::string_view kind);

}  // namespace kestrine
