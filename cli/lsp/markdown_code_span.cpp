#include "lsp/markdown_code_span.h"

#include <algorithm>

namespace kestrine {

std::string MarkdownCodeSpan(std::string_view text) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (const char c : text) {
    run = c == '`' ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  // A reader takes one space off each edge when both have one (and the text
  // is not all spaces): the space added here is the one it takes.
  const bool blankEdges = text.size() >= 2 && text.front() == ' ' && text.back() == ' ' &&
                          text.find_first_not_of(' ') != std::string_view::npos;
  const bool backtickEdge = !text.empty() && (text.front() == '`' || text.back() == '`');
  const std::string fence(longest + 1, '`');
  const std::string_view pad = blankEdges || backtickEdge ? " " : "";
  std::string span;
  span.reserve(text.size() + 2 * (fence.size() + pad.size()));
  span.append(fence).append(pad).append(text).append(pad).append(fence);
  return span;
}

}  // namespace kestrine
