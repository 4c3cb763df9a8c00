// The duplicate pane kept as numbers comes back as the rows the pane shows,
// in order, whether it stayed in memory or went to a temporary file whose
// blocks cut rows in two.
#include "report/json_duplicate_rows.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "io/stream_sink.h"
#include "pane_format.h"

namespace kestrine::testing {
namespace {

TEST(JsonDuplicateRows, GivesBackThePaneRowsInOrder) {
  const std::vector<std::string> tails = {"A=\"", "Name_with_a_long_name=\"", "\\\"q=\""};
  struct TRow {
    std::int64_t First, Line, Item;
  };
  std::vector<TRow> rows;
  // Small and large numbers, steps of one and of millions, the largest line.
  for (std::int64_t line = 5; line < 300000; line += 1 + line / 1000) {
    rows.push_back({1 + line % 397, line, line % 3});
  }
  rows.push_back({299999, 5000000000, 1});
  rows.push_back({1, INT64_MAX, 2});
  for (const std::size_t limit : {std::size_t{0}, std::size_t{100}, std::size_t{1} << 20}) {
    TJsonDuplicateRows duplicates(limit);
    std::string expected = "<[";
    for (const TRow& row : rows) {
      duplicates.Add(row.First, row.Line, row.Item);
      TNarrowText text;
      AppendDuplicateLine(text, row.First, row.Line, "");
      text.pop_back();  // the "=" is the tail's
      if (expected.size() > 2) expected += ',';
      expected += '"' + text + tails[static_cast<std::size_t>(row.Item)];
    }
    expected += "]>";
    std::ostringstream out;
    TStreamSink sink(out);
    TOutputBuffer buffer(sink);
    buffer.Put('<');
    duplicates.MoveTo(buffer, tails);
    buffer.Put('>');
    buffer.Drain();
    EXPECT_EQ(out.str(), expected) << limit;
    // Moved: nothing is left for a second time.
    std::ostringstream again;
    TStreamSink againSink(again);
    TOutputBuffer againBuffer(againSink);
    duplicates.MoveTo(againBuffer, tails);
    againBuffer.Drain();
    EXPECT_EQ(again.str(), "[]") << limit;
  }
}

}  // namespace
}  // namespace kestrine::testing
