/*
 * Plans the key order on the bytes the document stands for, then carries each planned edit over to
 * the editor's text, its place through the offset map and its new text pieced together part by
 * part.
 */
#include "lsp/document_key_order.h"

#include "check/key_order.h"
#include "lsp/document_bytes.h"

namespace kestrine {

std::vector<TDocumentRewrite> DocumentKeyOrder(std::string_view text,
                                               const std::optional<std::string>& path,
                                               TRunSetup& setup) {
  const TDocumentBytes bytes = DocumentBytes(text, path);
  const TRunInputs& inputs = *setup.Inputs;
  const TKeyOrderPlan plan =
      KeyOrderPlan(*setup.Linter, inputs.Texts ? &*inputs.Texts : nullptr, bytes.Blocks);
  if (plan.Repeated) return {};
  const TOffsetMap& map = bytes.Map;
  const auto spanOf = [&map](const TByteSpan& span) {
    return TTextSpan{map.TextOffset(span.From), map.TextOffset(span.To)};
  };
  // The editor's line end comes first, set only where it differs from the file's.
  const std::string_view lineEnd = bytes.LineEnd.value_or(plan.LineEnd);
  // Moved lines are the document's own text for their bytes.
  const TRangeReader moved = [&](std::int64_t from, std::int64_t to, const TBytePart& take) {
    const TTextSpan span = spanOf({from, to});
    take(text.substr(span.From, span.To - span.From));
  };
  std::vector<TDocumentRewrite> rewrites;
  rewrites.reserve(plan.Edits.size());
  for (const TPiecedEdit& edit : plan.Edits) {
    // Each span counts in the text as passed in, not shifted for earlier rewrites, so they must be
    // applied as one set.
    TDocumentRewrite rewrite{spanOf(edit.Replaced), {}};
    ForEachNewPart(edit, moved, lineEnd,
                   [&rewrite](std::string_view part) { rewrite.NewText.append(part); });
    rewrites.push_back(std::move(rewrite));
  }
  return rewrites;
}

}  // namespace kestrine
