// Text kept for later: the same bytes come back whether it stayed in memory or
// went to a temporary file, however the output was opened, and the file leaves
// no name in the folder.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "io/spill_sink.h"
#include "io/stream_sink.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

TEST(SpillSink, GivesBackWhatWasWrittenInOrder) {
  for (const std::size_t limit : {std::size_t{0}, std::size_t{10}, std::size_t{1} << 20}) {
    TSpillSink spill(limit);
    std::string written;
    for (int i = 0; i < 1000; ++i) {
      const std::string piece =
          std::to_string(i) + std::string(static_cast<std::size_t>(i % 7), '\0');
      spill.Write(piece);
      written += piece;
    }
    EXPECT_EQ(spill.Spilled(), limit < written.size()) << limit;
    std::ostringstream out;
    TStreamSink sink(out);
    TOutputBuffer buffer(sink);
    buffer.Append("<");
    spill.MoveTo(buffer);
    buffer.Append(">");
    buffer.Drain();
    EXPECT_EQ(out.str(), "<" + written + ">") << limit;
  }
}

TEST(SpillSink, LeavesNoNameInTheTemporaryFolder) {
  const TTempFile folder("");
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before != nullptr ? before : "";
  setenv("TMPDIR", folder.Folder().c_str(), 1);
  {
    TSpillSink spill(0);
    spill.Write("abc");
    ASSERT_TRUE(spill.Spilled());
    // Only the file the fixture made is there, while the spill is in use.
    std::vector<std::string> names;
    DIR* dir = opendir(folder.Folder().c_str());
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir)) {
      if (entry->d_name[0] != '.') names.emplace_back(entry->d_name);
    }
    closedir(dir);
    EXPECT_EQ(names, std::vector<std::string>{"messages.test"});
    std::ostringstream out;
    TStreamSink sink(out);
    TOutputBuffer buffer(sink);
    spill.MoveTo(buffer);
    buffer.Drain();
    EXPECT_EQ(out.str(), "abc");
  }
  if (before != nullptr) {
    setenv("TMPDIR", saved.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

// The system copies a spilled file to output that is a file or a pipe; where
// it cannot (a file opened for appending), the program copies it. Either way
// the bytes arrive whole and in order with what was written around them.
TEST(SpillSink, MovesToADescriptorWhetherTheSystemCanCopyOrNot) {
  const struct {
    const char* Name;
    int Flags;  // -1: a pipe
  } cases[] = {{"file", O_WRONLY | O_TRUNC}, {"appended file", O_WRONLY | O_APPEND}, {"pipe", -1}};
  std::string written;
  // Less than a pipe holds, so that nothing must read it meanwhile.
  for (int i = 0; written.size() < 40000; ++i) written += std::to_string(i) + '\n';
  for (const auto& c : cases) {
    const TTempFile file("old bytes that must go ");
    int descriptors[2] = {-1, -1};
    if (c.Flags == -1) {
      ASSERT_EQ(pipe(descriptors), 0);
    } else {
      descriptors[1] = open(file.Path().c_str(), c.Flags);
      ASSERT_GE(descriptors[1], 0) << c.Name;
    }
    {
      TSpillSink spill(0);
      spill.Write(written);
      ASSERT_TRUE(spill.Spilled());
      const std::unique_ptr<TOutputSink> sink = DescriptorSink(descriptors[1]);
      TOutputBuffer buffer(*sink);
      buffer.Append("<");
      spill.MoveTo(buffer);
      buffer.Append(">");
      buffer.Drain();
    }
    close(descriptors[1]);
    std::string arrived;
    const int reading = c.Flags == -1 ? descriptors[0] : open(file.Path().c_str(), O_RDONLY);
    char block[4096];
    for (ssize_t got; (got = read(reading, block, sizeof block)) > 0;) {
      arrived.append(block, static_cast<std::size_t>(got));
    }
    close(reading);
    const bool appended = c.Flags != -1 && (c.Flags & O_APPEND) != 0;
    const std::string before = appended ? "old bytes that must go " : "";
    EXPECT_EQ(arrived, before + "<" + written + ">") << c.Name;
  }
}

}  // namespace
}  // namespace kestrine::testing
