/*
 * Starts the program under test in a child process, feeds its standard input and returns its two
 * outputs with its exit status. RunLint opens the descriptors that the chosen output needs, forks,
 * lets the child put them in place of its standard streams, and then serves all streams from one
 * poll loop before it waits for the child. The descriptors are opened close-on-exec, so the
 * program receives just the copies made by dup2. A run leaves SIGPIPE ignored in the calling
 * process. Unwrapped stands apart and undoes the line wrapping of help text.
 */
#include "lint_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

namespace kestrine::testing {
namespace {

// The message reads errno, so this must be called straight after the call that failed, with
// nothing between that could change it.
[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

// The ends are plain numbers without a destructor; RunLint closes each one at the moment the other
// side has to notice it.
struct TPipe {
  int Read = -1, Write = -1;
  TPipe() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) Fail("pipe");
    Read = ends[0];
    Write = ends[1];
  }
};

// A terminal for the child's standard output: the parent reads the master side.
struct TTerminal {
  int Master = -1, Slave = -1;
  TTerminal() {
    Master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave can be opened only after grantpt() and unlockpt(), so both come before ptsname()
    // is used. O_NOCTTY keeps the terminal from becoming the controlling one of the test.
    if (Master < 0 || grantpt(Master) != 0 || unlockpt(Master) != 0) Fail("posix_openpt");
    Slave = open(ptsname(Master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (Slave < 0) Fail("open pts");
  }
};

}  // namespace

TLintResult RunLint(const std::vector<std::string>& args, std::string_view input,
                    TLintOutput output, const std::string& tmpdir) {
  TPipe in, err;
  TPipe outPipe;
  std::optional<TTerminal> terminal;
  if (output == TLintOutput::Terminal) terminal.emplace();
  int full = -1;
  if (output == TLintOutput::FullDisk) {
    full = open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (full < 0) Fail("open /dev/full");
  }
  if (output == TLintOutput::SizeLimit) {
    char name[] = "/tmp/kestrine-lint-test-XXXXXX";
    full = mkostemp(name, O_CLOEXEC);
    if (full < 0) Fail("mkostemp");
    // The open descriptor keeps the file usable after its name is gone, so nothing remains in /tmp
    // however the run ends.
    unlink(name);
  }
  // FullDisk and SizeLimit both use full. The parent then still reads outPipe, which nobody writes
  // to: it reports its end at once and Out stays empty.
  const int childOut = terminal ? terminal->Slave : full >= 0 ? full : outPipe.Write;
  int parentOut = terminal ? terminal->Master : outPipe.Read;
  if (output == TLintOutput::ClosedPipe || output == TLintOutput::ClosedPipeWithSignal) {
    // Closed before the fork, so that the child's first write already finds no reader. The -1
    // keeps the loop below from waiting for this output.
    close(outPipe.Read);
    parentOut = -1;
  }

  std::vector<std::string> argv{KESTRINE_LINT_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> argvPointers;
  // The pointers lead into the strings of argv, which must not change from here until execv(). The
  // null pointer after them ends the list.
  for (auto& arg : argv) argvPointers.push_back(arg.data());
  argvPointers.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    dup2(in.Read, STDIN_FILENO);
    dup2(childOut, STDOUT_FILENO);
    dup2(err.Write, STDERR_FILENO);
    unsetenv("NO_COLOR");
    if (!tmpdir.empty()) setenv("TMPDIR", tmpdir.c_str(), 1);
    if (output == TLintOutput::ClosedPipe) signal(SIGPIPE, SIG_IGN);
    // This process ignores it after its first run, and a child keeps that.
    if (output == TLintOutput::ClosedPipeWithSignal) signal(SIGPIPE, SIG_DFL);
    if (output == TLintOutput::SizeLimit) {
      // Set in the child, so the test process keeps its own limit. It applies to files, not to
      // pipes, so error messages still arrive in full.
      const rlimit limit{4096, 4096};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argvPointers[0], argvPointers.data());
    // Reached only when execv() failed. _exit() leaves out the exit handlers and buffered output
    // copied from the test process; the caller sees 127 as Status.
    _exit(127);
  }
  // The parent must give up its copies of the child's ends: as long as a write end is open
  // anywhere, reading that pipe does not come to its end and the loop below would not finish.
  close(in.Read);
  close(outPipe.Write);
  close(err.Write);
  if (full >= 0) close(full);
  if (terminal) {
    close(terminal->Slave);
    close(outPipe.Read);
  }

  // Feed standard input while reading both outputs, so that no side waits on
  // a full pipe.
  signal(SIGPIPE, SIG_IGN);
  TLintResult result;
  std::size_t written = 0;
  int inFd = in.Write;
  // The program may write before it has read all its input: a write that
  // waited for the whole input to fit would wait for ever.
  fcntl(inFd, F_SETFL, fcntl(inFd, F_GETFL) | O_NONBLOCK);
  // With nothing to send, the pipe is closed at once, so that a program reading standard input
  // sees its end.
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  int outFd = parentOut, errFd = err.Read;
  while (outFd >= 0 || errFd >= 0) {
    // poll() passes over entries with a negative descriptor and sets their revents to 0, so
    // finished streams can stay in the array.
    pollfd fds[3] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}, {inFd, POLLOUT, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      Fail("poll");
    }
    char buffer[65536];
    for (int k = 0; k < 2; ++k) {
      int& fd = k == 0 ? outFd : errFd;
      // Any event leads to a read, not POLLIN alone: a hang-up or an error has to reach read() for
      // the stream to be closed.
      if (fd < 0 || fds[k].revents == 0) continue;
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        (k == 0 ? result.Out : result.Err).append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fd);  // a terminal's master reads EIO once the child has gone
        fd = -1;
      }
    }
    if (inFd >= 0 && fds[2].revents != 0) {
      const ssize_t put = write(inFd, input.data() + written, input.size() - written);
      if (put > 0) written += static_cast<std::size_t>(put);
      // After any other error, such as EPIPE, the rest of the input counts as sent: nobody will
      // read it, and the descriptor is closed below.
      if (put < 0 && errno != EINTR && errno != EAGAIN) written = input.size();
      if (written == input.size()) {
        close(inFd);
        inFd = -1;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) Fail("waitpid");
  }
  result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// For example "one\n    two" becomes "one two". Each line break gives a space of its own, so an
// empty line between two texts leaves two spaces.
std::string Unwrapped(std::string_view text) {
  std::string joined;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\n') {
      joined += text[at];
      continue;
    }
    joined += ' ';
    while (at + 1 < text.size() && text[at + 1] == ' ') ++at;
  }
  return joined;
}

}  // namespace kestrine::testing
