// A signal that would end the program, coming during the write of a whole
// file, leaves no temporary file and ends the program as the signal does; one
// the program ignores or handles stays its own. The signal comes from the write
// itself: past the file size limit the system sends SIGXFSZ, whose handler
// here sends the signal.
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
constexpr int kTakenOver = 4;
constexpr int kNotHandled = 5;
constexpr rlim_t kFileSizeLimit = 4096;

// What the program does with the signal before the write.
enum class TAction { Default, Ignored, Handled };

volatile std::sig_atomic_t SentSignal = 0;
volatile std::sig_atomic_t SentSignalAction = 0;
volatile std::sig_atomic_t SentSignalHandled = 0;

extern "C" void HandleSignal(int) {
  SentSignalHandled = 1;
}

// The program's own action, ignoring or handling the signal, is still in place
// during the write when the signal is sent.
extern "C" void SendSignal(int) {
  struct sigaction now {};
  sigaction(SentSignal, nullptr, &now);
  const auto action = static_cast<TAction>(SentSignalAction);
  if ((action == TAction::Ignored && now.sa_handler != SIG_IGN) ||
      (action == TAction::Handled && now.sa_handler != HandleSignal)) {
    _exit(kTakenOver);
  }
  raise(SentSignal);
}

// Runs the write in a child that gets `signal` once the temporary file has
// reached the size limit; returns the child's wait status. SIGXFSZ itself
// comes from the limit alone.
int WriteInterruptedBy(int signal, TAction action, const std::string& path) {
  const pid_t child = fork();
  if (child == 0) {
    SentSignal = signal;
    SentSignalAction = static_cast<std::sig_atomic_t>(action);
    // SIGQUIT, SIGXCPU and SIGXFSZ would dump a core.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    if (signal != SIGXFSZ) std::signal(SIGXFSZ, SendSignal);
    // The test program ignores SIGPIPE once it has run kestrine-lint.
    std::signal(signal, action == TAction::Ignored   ? SIG_IGN
                        : action == TAction::Handled ? HandleSignal
                                                     : SIG_DFL);
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      WriteWholeFile(path, std::string(4 * kFileSizeLimit, 'x'));
    } catch (const TOutputError&) {
      _exit(action == TAction::Handled && SentSignalHandled == 0 ? kNotHandled : kRefused);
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
  TAction Action;
};

void PrintTo(const TSignalCase& c, std::ostream* out) {
  *out << c.Name;
}

class ReplacedFileSignalTest : public ::testing::TestWithParam<TSignalCase> {};

TEST_P(ReplacedFileSignalTest, LeavesNoTemporaryFileAndTheOldContents) {
  const TTempFile file("Name=old\r\n");
  const int status = WriteInterruptedBy(GetParam().Signal, GetParam().Action, file.Path());
  if (GetParam().Action == TAction::Default) {
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), GetParam().Signal);
  } else {
    // The write went on to the size limit and failed there, as on a full disk.
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
  }
  EXPECT_EQ(Names(file.Folder()), std::vector<std::string>{"messages.test"});
  std::ifstream in(file.Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Name=old\r\n");
}

// Every signal whose default action ends the program and that can come from
// outside it.
const TSignalCase kEndingSignals[] = {
    {"Hangup", SIGHUP, TAction::Default},          {"Interrupt", SIGINT, TAction::Default},
    {"Quit", SIGQUIT, TAction::Default},           {"Termination", SIGTERM, TAction::Default},
    {"BrokenPipe", SIGPIPE, TAction::Default},     {"Alarm", SIGALRM, TAction::Default},
    {"User1", SIGUSR1, TAction::Default},          {"User2", SIGUSR2, TAction::Default},
    {"CpuTimeLimit", SIGXCPU, TAction::Default},   {"FileSizeLimit", SIGXFSZ, TAction::Default},
    {"VirtualAlarm", SIGVTALRM, TAction::Default}, {"ProfilingAlarm", SIGPROF, TAction::Default},
#ifdef SIGPOLL
    {"Poll", SIGPOLL, TAction::Default},
#endif
#ifdef SIGPWR
    {"PowerFailure", SIGPWR, TAction::Default},
#endif
#ifdef SIGRTMIN
    {"FirstRealTime", SIGRTMIN, TAction::Default}, {"LastRealTime", SIGRTMAX, TAction::Default},
#endif
};

INSTANTIATE_TEST_SUITE_P(Ending, ReplacedFileSignalTest, ::testing::ValuesIn(kEndingSignals),
                         [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    TheProgramsOwn, ReplacedFileSignalTest,
    ::testing::Values(TSignalCase{"IgnoredTermination", SIGTERM, TAction::Ignored},
                      TSignalCase{"HandledProfilingAlarm", SIGPROF, TAction::Handled}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ReplacedFileSignal, GivesBackTheActionsItFound) {
  const TTempFile file("");
  const auto previousIgnored = std::signal(SIGUSR1, SIG_IGN);
  const auto previousHandled = std::signal(SIGUSR2, HandleSignal);
  std::vector<struct sigaction> before(std::size(kEndingSignals));
  for (std::size_t i = 0; i < before.size(); ++i) {
    sigaction(kEndingSignals[i].Signal, nullptr, &before[i]);
  }
  WriteWholeFile(file.Path(), "Name=new\r\n");
  for (std::size_t i = 0; i < before.size(); ++i) {
    struct sigaction after {};
    sigaction(kEndingSignals[i].Signal, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before[i].sa_handler) << kEndingSignals[i].Name;
  }
  std::signal(SIGUSR1, previousIgnored);
  std::signal(SIGUSR2, previousHandled);
}

}  // namespace
}  // namespace kestrine::testing
