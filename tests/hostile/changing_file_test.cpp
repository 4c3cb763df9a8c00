// A file that another program changes while it is being read. The reader asks
// the file's size afresh as it goes, so it follows the file to its new end;
// the changes here are made from the line callback, which runs in the middle
// of the reading, so each test is exact and needs no second thread.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "language_file_reader.h"
#include "temp_file.h"

namespace kestrine {
namespace {

using testing::TTempFile;

// Numbered key lines, each ended by CR LF, up to about size bytes.
std::string NumberedLines(const std::string& prefix, std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; bytes.size() < size; ++i) {
    bytes += prefix + std::to_string(i) + "=some text to fill the line\r\n";
  }
  return bytes;
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  ReadLanguageBytes(bytes, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  return lines;
}

// Reads path, calling change once, when the first line has been handed over.
std::vector<std::string> ReadChangingOnce(const std::string& path,
                                          const std::function<void()>& change) {
  std::vector<std::string> lines;
  ReadLanguageFile(path, [&](TNarrowText&& line) {
    if (lines.empty()) change();
    lines.push_back(std::move(line));
  });
  return lines;
}

TEST(ChangingFile, FileThatGrowsWhileReadIsReadToItsNewEnd) {
  const std::string first = NumberedLines("Old", std::size_t{3} << 19);
  const std::string added = NumberedLines("New", std::size_t{3} << 19);
  const TTempFile file(first);
  const auto lines = ReadChangingOnce(file.Path(), [&] {
    std::ofstream out(file.Path(), std::ios::binary | std::ios::app);
    out << added;
    ASSERT_TRUE(out.flush());
  });
  EXPECT_TRUE(lines == LinesOf(first + added));
}

struct TShrinkCase {
  const char* Name;
  std::size_t NewSize;
};

void PrintTo(const TShrinkCase& c, std::ostream* out) {
  *out << c.Name;
}

class ShrinkingFileTest : public ::testing::TestWithParam<TShrinkCase> {};

// Whatever was read before the cut stays; no line is cut short or made up.
TEST_P(ShrinkingFileTest, LinesReadAreWholeLinesOfTheFileAndReachItsNewEnd) {
  const std::string bytes = NumberedLines("Key", std::size_t{3} << 20);
  const TTempFile file(bytes);
  const auto lines = ReadChangingOnce(file.Path(), [&] {
    ASSERT_EQ(truncate(file.Path().c_str(), static_cast<off_t>(GetParam().NewSize)), 0)
        << std::strerror(errno);
  });
  const auto all = LinesOf(bytes);
  const auto kept = LinesOf(bytes.substr(0, GetParam().NewSize));
  ASSERT_LE(lines.size(), all.size());
  EXPECT_GE(lines.size(), kept.size()) << "every line before the new end is read";
  EXPECT_TRUE(std::equal(lines.begin(), lines.end(), all.begin())) << "only whole lines, in order";
}

INSTANTIATE_TEST_SUITE_P(Cuts, ShrinkingFileTest,
                         ::testing::Values(TShrinkCase{"ToHalf", std::size_t{3} << 19},
                                           TShrinkCase{"InsideALine", (std::size_t{3} << 19) + 7},
                                           TShrinkCase{"ToNothing", 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace kestrine
