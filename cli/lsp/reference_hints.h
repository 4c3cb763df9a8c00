// The reference beside every key: an inlay hint at the end of each key line
// whose key the reference translation (texts-from) gives, showing its text cut
// to a length, with the whole text, and the text it was when it changed since
// (texts-was), in its tooltip. A line whose text is the reference's as it is
// shows none.
#pragma once

#include <cstddef>

#include "check/reference_texts.h"
#include "lsp/document_findings.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

// The length a hint's text is cut to, in characters, unless the client asks
// for another in its initialization options ("referenceHintLength").
inline constexpr std::size_t kReferenceHintLength = 40;

struct THintSettings {
  const TReferenceTexts* Texts = nullptr;
  const TReferenceTexts* TextsWas = nullptr;
  std::size_t Length = kReferenceHintLength;
};

// The hints of the key lines that end within rows [asked.Start.Line,
// asked.End.Line], as a JSON array.
void WriteReferenceHints(TJsonWriter& writer, const TDocumentView& document,
                         const TDocumentCheck& check, const TRange& asked,
                         const THintSettings& settings);

}  // namespace kestrine
