// Hover on a key line: what the check makes of the key (conformed, unknown
// with the look-alike it may mean, repeated and where first), the reference
// text and the text it was, and the text as the device shows it once turned
// into Shift-JIS, where that differs.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "check/reference_texts.h"
#include "lsp/document_findings.h"

namespace kestrine {

struct THoverSettings {
  const TReferenceTexts* Texts = nullptr;
  const TReferenceTexts* TextsWas = nullptr;
};

// The hover's Markdown for the key of the check's line that offset stands in;
// none off a key line.
std::optional<std::string> KeyHoverText(std::string_view text, std::size_t offset,
                                        const TDocumentCheck& check,
                                        const THoverSettings& settings);

}  // namespace kestrine
