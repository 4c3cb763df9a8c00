/*
 * Looks up a key's reference text and converts it to UTF-8.
 */
#include "lsp/reference_text_shown.h"

#include "report/json_writer.h"
#include "utf8_encoder.h"

namespace kestrine {

std::string ReferenceTextShown(const TReferenceTexts* texts, std::string_view narrowKey) {
  if (texts == nullptr) return {};
  const std::u16string* text = texts->TextOf(narrowKey);
  // A lone surrogate among the units has no valid UTF-8 form.
  return text ? ValidUtf8(Utf8FromUnits(*text)) : std::string();
}

}  // namespace kestrine
