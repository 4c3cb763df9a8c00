// Completion in a language file: at the start of a line, the keys the file
// does not give yet, in the key list's order (a key it gives already would
// only make a duplicate), each with the reference text as its documentation;
// after "KEY=", the reference text for the key as the one offer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/reference_texts.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

// Writes the CompletionItem[] (texts: the reference translation, if any).
void WriteKeyCompletion(TJsonWriter& writer, const TDocumentView& document, TPosition position,
                        const std::vector<std::string>& missingKeys, const TReferenceTexts* texts);

}  // namespace kestrine
