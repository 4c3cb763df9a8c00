#include "lsp/document_key_order.h"

#include "check/key_order.h"
#include "lsp/document_bytes.h"

namespace kestrine {

std::vector<TDocumentRewrite> DocumentKeyOrder(std::string_view text,
                                               const std::optional<std::string>& path,
                                               TRunSetup& setup) {
  const TDocumentBytes bytes = DocumentBytes(text, path);
  const TRunInputs& inputs = *setup.Inputs;
  TKeyOrderPlanner planner(inputs.Texts ? &*inputs.Texts : nullptr);
  std::int64_t size = 0;
  setup.Linter->UseBaseline(nullptr);
  setup.Linter->Check(
      [&](const TBlockSink& onBlock) {
        bytes.Blocks([&](const char* block, std::size_t count) {
          size += static_cast<std::int64_t>(count);
          onBlock(block, count);
        });
      },
      planner);
  const TKeyOrderPlan plan = planner.Plan(size);
  if (plan.Repeated) return {};
  const TOffsetMap& map = bytes.Map;
  const auto spanOf = [&map](const TByteSpan& span) {
    return TTextSpan{map.TextOffset(span.From), map.TextOffset(span.To)};
  };
  const std::string_view lineEnd = bytes.LineEnd.value_or(plan.LineEnd);
  const auto moved = [&](const TByteSpan& bytesMoved) {
    const TTextSpan span = spanOf(bytesMoved);
    return text.substr(span.From, span.To - span.From);
  };
  std::vector<TDocumentRewrite> rewrites;
  rewrites.reserve(plan.Edits.size());
  for (const TOrderEdit& edit : plan.Edits) {
    rewrites.push_back({spanOf(edit.Replaced), NewBytesOf(edit, moved, lineEnd)});
  }
  return rewrites;
}

}  // namespace kestrine
