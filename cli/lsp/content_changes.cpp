/*
 * Brings a document's text up to date in place from a client's list of changes, stopping at the
 * first malformed one.
 */
#include "lsp/content_changes.h"

#include <algorithm>

namespace kestrine {

std::optional<std::string> ApplyContentChanges(std::string& text, const TJson* changes,
                                               TPositionEncoding encoding) {
  if (changes == nullptr || !changes->IsArray()) return "didChange without contentChanges";
  for (const TJson& change : changes->GetArray()) {
    const auto newText = StringOf(Member(&change, "text"));
    if (!newText) return "a change without a text";
    const TJson* range = Member(&change, "range");
    if (range == nullptr) {
      text.assign(*newText);
      continue;
    }
    const auto start = PositionIn(Member(range, "start"));
    const auto end = PositionIn(Member(range, "end"));
    if (!start || !end) return "a change with a broken range";
    // Looked up afresh for each change, since its positions count in the text the changes before
    // it left.
    const std::size_t from = OffsetOf(text, *start, encoding);
    // An end before the start becomes an insertion at the start; otherwise to - from would wrap
    // around.
    const std::size_t to = std::max(from, OffsetOf(text, *end, encoding));
    text.replace(from, to - from, *newText);
  }
  return std::nullopt;
}

}  // namespace kestrine
