// Edits made to a file's bytes, and shown as a unified diff.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "check/file_edits.h"
#include "io/output_buffer.h"
#include "io/program_sinks.h"
#include "report/unified_diff.h"

namespace kestrine {
namespace {

// The range is half open: from equal to to inserts before that byte, and empty bytes remove the
// range.
TFileEdit Edit(std::int64_t from, std::int64_t to, std::string bytes) {
  return {{from, to}, std::move(bytes)};
}

TEST(FileEdits, AreMadeInOrderOfPlaceAndAnOverlappingOneIsLeftOut) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<TFileEdit> Edits;
    std::string Edited;
  };
  // Places count in the original bytes, whatever other edits do to the length. In the overlap case
  // the edit at 0 to 3 is made and the one at 2 to 4 dropped whole, so "D" at place 3 survives.
  const std::vector<TCase> cases = {
      {"none", "A=1\r", {}, "A=1\r"},
      {"given out of order", "A=1\rB=2\r", {Edit(4, 5, "C"), Edit(0, 1, "D")}, "D=1\rC=2\r"},
      {"two inserted at one place keep their order",
       "A\r",
       {Edit(2, 2, "x\r"), Edit(2, 2, "y\r")},
       "A\rx\ry\r"},
      {"a removal and an insertion where it ends",
       "A\rB\r",
       {Edit(0, 2, ""), Edit(2, 2, "C\r")},
       "C\rB\r"},
      {"an overlapping edit is left out", "ABCD", {Edit(0, 3, "x"), Edit(2, 4, "y")}, "xD"},
      {"past the end stands at the end", "AB", {Edit(9, 12, "!")}, "AB!"},
  };
  for (const TCase& test : cases) {
    // A failed comparison does not stop the loop, so the trace tells which case it belongs to.
    SCOPED_TRACE(test.Name);
    EXPECT_EQ(WithEdits(test.Bytes, test.Edits), test.Edited);
  }
}

TEST(UnifiedDiff, ShowsTheRowsEditsChangeWithThreeAround) {
  struct TCase {
    const char* Name;
    std::string Bytes;
    std::vector<TFileEdit> Edits;
    std::string Diff;
  };
  // Rows 1 to 9 take three bytes each, so row n starts at 3 * (n - 1): 12 to 15 is row 5 with its
  // end, and 27 to 29 is the "10" without its end.
  const std::string tenRows = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
  // With row 5 removed, the hunk runs from row 2 to row 8, seven rows before and six after. With
  // rows 1 and 10 changed, the context reaches rows 4 and 7, so rows 5 and 6 appear in neither
  // hunk. Where the last row "B" gains an end, it is shown as removed and added although its text
  // is the same.
  const std::vector<TCase> cases = {
      {"nothing changes", "A=1\r", {}, ""},
      {"a row removed amid others, CR LF",
       tenRows,
       {Edit(12, 15, "")},
       "--- a/f\n+++ b/f\n@@ -2,7 +2,6 @@\n 2\n 3\n 4\n-5\n 6\n 7\n 8\n"},
      {"two edits far apart make two hunks",
       tenRows,
       {Edit(0, 1, "one"), Edit(27, 29, "ten")},
       "--- a/f\n+++ b/f\n@@ -1,4 +1,4 @@\n-1\n+one\n 2\n 3\n 4\n"
       "@@ -7,4 +7,4 @@\n 7\n 8\n 9\n-10\n+ten\n"},
      {"rows end at CR alone too",
       "A=1\rB=2\rC=3\r",
       {Edit(4, 8, "")},
       "--- a/f\n+++ b/f\n@@ -1,3 +1,2 @@\n A=1\n-B=2\n C=3\n"},
      {"lines appended to a file whose last row has no end",
       "A=1\rB",
       {Edit(5, 5, "\r\nC=\r\n")},
       "--- a/f\n+++ b/f\n@@ -1,2 +1,3 @@\n A=1\n-B\n\\ No newline at end of file\n+B\n+C=\n"},
      {"an edit that changes nothing shows nothing", "A=1\r\n", {Edit(0, 3, "A=1")}, ""},
      {"lines appended after the last row's end",
       "A=1\r\n",
       {Edit(5, 5, "C=\r\n")},
       "--- a/f\n+++ b/f\n@@ -1,1 +1,2 @@\n A=1\n+C=\n"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.Name);
    const auto size = static_cast<std::int64_t>(test.Bytes.size());
    const TRangeReader whole = ReaderOf(test.Bytes);
    // The file read again a byte at a time: a CR LF is cut between parts.
    const TRangeReader byBytes = [&test](std::int64_t from, std::int64_t to,
                                         const TBytePart& take) {
      for (std::int64_t at = from; at < to; ++at) {
        take(std::string_view(test.Bytes).substr(static_cast<std::size_t>(at), 1));
      }
    };
    // Both readers must give the same diff, so the result may not depend on how the bytes are cut
    // into parts. The string, sink and buffer are new for each reader, or the second diff would be
    // added to the first.
    for (const TRangeReader& read : {whole, byBytes}) {
      std::string diff;
      TStringSink sink(diff);
      TOutputBuffer out(sink);
      TRewrite rewrite{size, read, PiecedEdits(test.Edits, size), "\r\n"};
      // Done before writing: replacing "A=1" with itself is expected to give an empty diff,
      // without even the two file header rows.
      DropEditsThatChangeNothing(rewrite);
      WriteUnifiedDiff(out, "f", rewrite);
      // Drained before the comparison, so that output still held in the buffer reaches the string.
      out.Drain();
      EXPECT_EQ(diff, test.Diff);
    }
  }
}

}  // namespace
}  // namespace kestrine
