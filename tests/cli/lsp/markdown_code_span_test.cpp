#include "lsp/markdown_code_span.h"

#include <gtest/gtest.h>

namespace kestrine {
namespace {

TEST(MarkdownCodeSpan, ShowsTheTextAsItIsWritten) {
  const struct {
    const char* Text;
    const char* Span;
  } cases[] = {
      {"OK", "`OK`"},
      {"\xe4\xba\x86\xe8\xa7\xa3", "`\xe4\xba\x86\xe8\xa7\xa3`"},
      // A backtick inside: a longer fence.
      {"a`b", "``a`b``"},
      {"a``b`c", "```a``b`c```"},
      // At an edge it would join the fence: a space keeps them apart.
      {"`a", "`` `a ``"},
      {"a`", "`` a` ``"},
      // Blanks at both edges keep theirs; a reader takes one off each side.
      {" a ", "`  a  `"},
      {" a", "` a`"},
      {"   ", "`   `"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(MarkdownCodeSpan(row.Text), row.Span) << row.Text;
  }
}

}  // namespace
}  // namespace kestrine
