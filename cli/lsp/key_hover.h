// Hover on a key line: what the check makes of the key (conformed, unknown
// with the look-alike it may mean, repeated and where first), the reference
// text and the text it was, and the text as the device shows it once turned
// into Shift-JIS, where that differs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "lsp/document_findings.h"
#include "lsp/text_positions.h"

namespace kestrine {

struct THoverPlace {
  std::string_view Text;  // the document
  TPosition Position;
  TPositionEncoding Encoding = TPositionEncoding::Utf16;
};

struct THoverSettings {
  const TReferenceList* Reference = nullptr;
  const TReferenceTexts* Texts = nullptr;
  const TReferenceTexts* TextsWas = nullptr;
};

// The hover's Markdown for the key of the line at the place; none off a key
// line.
std::optional<std::string> KeyHoverText(const THoverPlace& place,
                                        const std::vector<TDocumentFinding>& findings,
                                        const THoverSettings& settings);

}  // namespace kestrine
