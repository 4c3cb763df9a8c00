// An interrupt or termination during the write of a whole file leaves no
// temporary file and ends the program as the signal does; one the program
// ignores stays ignored. The signal comes from the write itself: past the file
// size limit the system sends SIGXFSZ, whose handler here sends the signal.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "io/output_error.h"
#include "io/replaced_file.h"
#include "temp_file.h"

namespace kestrine::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kWritten = 0;
constexpr int kRefused = 3;
constexpr int kIgnoredNoLonger = 4;
constexpr rlim_t kFileSizeLimit = 4096;

volatile std::sig_atomic_t SentSignal = 0;
volatile std::sig_atomic_t SentSignalIgnored = 0;

extern "C" void SendSignal(int) {
  struct sigaction action {};
  sigaction(SentSignal, nullptr, &action);
  if (SentSignalIgnored != 0 && action.sa_handler != SIG_IGN) _exit(kIgnoredNoLonger);
  raise(SentSignal);
}

// Runs the write in a child that gets `signal` once the temporary file has
// reached the size limit; returns the child's wait status.
int WriteInterruptedBy(int signal, bool ignored, const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    SentSignal = signal;
    SentSignalIgnored = ignored;
    std::signal(SIGXFSZ, SendSignal);
    if (ignored) std::signal(signal, SIG_IGN);
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteWholeFile(path, std::string(4 * kFileSizeLimit, 'x'));
    } catch (const TOutputError&) {
      _exit(kRefused);
    }
    _exit(kWritten);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

struct TSignalCase {
  const char* Name;
  int Signal;
  bool Ignored;
};

void PrintTo(const TSignalCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReplacedFileSignalTest : public ::testing::TestWithParam<TSignalCase> {};

TEST_P(ReplacedFileSignalTest, LeavesNoTemporaryFileAndTheOldContents) {
  const TTempFile file("Name=old\r\n");
  const int status = WriteInterruptedBy(GetParam().Signal, GetParam().Ignored, file.Path());
  if (GetParam().Ignored) {
    // The write went on to the size limit and failed there, as on a full disk.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
  } else {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().Signal);
  }
  EXPECT_EQ(Names(file.Folder()), std::vector<std::string>{"messages.test"});
  std::ifstream in(file.Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Name=old\r\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplacedFileSignalTest,
                         ::testing::Values(TSignalCase{"Interrupt", SIGINT, false},
                                           TSignalCase{"Termination", SIGTERM, false},
                                           TSignalCase{"IgnoredTermination", SIGTERM, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ReplacedFileSignal, GivesBackTheHandlersItFound) {
  const TTempFile file("");
  struct sigaction before[2]{};
  sigaction(SIGINT, nullptr, &before[0]);
  sigaction(SIGTERM, nullptr, &before[1]);
  WriteWholeFile(file.Path(), "Name=new\r\n");
  struct sigaction after[2]{};
  sigaction(SIGINT, nullptr, &after[0]);
  sigaction(SIGTERM, nullptr, &after[1]);
  EXPECT_EQ(after[0].sa_handler, before[0].sa_handler);
  EXPECT_EQ(after[1].sa_handler, before[1].sa_handler);
}

}  // namespace
}  // namespace kestrine::testing
