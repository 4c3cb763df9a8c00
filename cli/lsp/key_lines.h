// A document's key lines as the editor asks for them: one symbol for each
// line that gives a key, and the line of a reference translation that gives
// a key, each key as the check reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/reference_list.h"
#include "lsp/document_findings.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

// DocumentSymbol[]: one per line that gives a key, named by the key.
void WriteKeySymbols(TJsonWriter& writer, std::string_view text, const TDocumentCheck& check,
                     TPositionEncoding encoding);

// The row of the first line of the file at path that gives key (UTF-8) as a
// key of the key list, if any. Throws TFileError when the file cannot be
// read.
std::optional<TRange> RowGivingKey(const std::string& path, std::string_view key,
                                   const TReferenceList& keys, TPositionEncoding encoding);

}  // namespace kestrine
