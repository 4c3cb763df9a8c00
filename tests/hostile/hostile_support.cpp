/*
 * Reads files, runs work and programs in child processes, and feeds FIFOs for the tests of strange
 * files. Two functions fork: RunUnprivileged gives up root in the child, runs a callable there and
 * gets its answer through a pipe, while RunProgram replaces the child by a program and collects
 * its output from temporary files. Both wait for their child before they return, and report a
 * failed fork in the result. TFifoWriter stays in the test process, with a thread that its
 * destructor joins.
 */
#include "hostile_support.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "file_error.h"
#include "language_file_reader.h"
#include "temp_file.h"

namespace kestrine::testing {

std::vector<TNarrowText> LinesOfFile(const std::string& path) {
  std::vector<TNarrowText> lines;
  ReadLanguageFile(path, [&](TNarrowText&& line) { lines.push_back(std::move(line)); });
  return lines;
}

std::optional<std::string> ReadError(const std::string& path) {
  try {
    LinesOfFile(path);
  } catch (const TFileError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

namespace {

std::string DropPrivileges() {
  const passwd* nobody = getpwnam("nobody");
  const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
  const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
  // The order matters: groups first, the user last, because after setuid the process no longer has
  // the right to change its groups.
  if (setgroups(0, nullptr) != 0) return std::string("setgroups: ") + std::strerror(errno);
  if (setgid(gid) != 0) return std::string("setgid: ") + std::strerror(errno);
  if (setuid(uid) != 0) return std::string("setuid: ") + std::strerror(errno);
  if (geteuid() == 0) return "still root after setuid";
  return "";
}

void WriteAll(int descriptor, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    // write may take only a part, so the loop goes on from what was taken. A call broken off by a
    // signal is tried again; any other error ends the writing.
    const ssize_t written = write(descriptor, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return;
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace

TUnprivilegedRun RunUnprivileged(const std::function<std::string()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {std::nullopt, "", std::string("pipe: ") + std::strerror(errno)};
  const pid_t child = fork();
  if (child < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return {std::nullopt, "", std::string("fork: ") + std::strerror(errno)};
  }
  if (child == 0) {
    close(pipeEnds[0]);
    // The first byte tells the parent what follows: a result, a refusal or a failure.
    const std::string refusal = DropPrivileges();
    if (!refusal.empty()) {
      WriteAll(pipeEnds[1], "X" + refusal);
    } else {
      try {
        WriteAll(pipeEnds[1], "R" + work());
      } catch (const std::exception& error) {
        WriteAll(pipeEnds[1], std::string("F") + error.what());
      }
    }
    // _exit skips the exit handlers and the flushing of stdio buffers that the child copied from
    // the test process.
    _exit(0);
  }
  // While the parent held a writing end itself, read would never report the end of the pipe.
  close(pipeEnds[1]);
  std::string reply;
  char chunk[4096];
  for (;;) {
    // The pipe is emptied before waitpid: a child with more to say than the pipe holds would block
    // in write and never exit.
    const ssize_t got = read(pipeEnds[0], chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    reply.append(chunk, static_cast<std::size_t>(got));
  }
  close(pipeEnds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Even an empty result arrives as "R", so an empty reply means that the child never got to
  // answer.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || reply.empty()) {
    return {std::nullopt, "", "the child process ended abnormally"};
  }
  if (reply[0] == 'X') return {std::nullopt, reply.substr(1), ""};
  if (reply[0] == 'F') return {std::nullopt, "", reply.substr(1)};
  return {reply.substr(1), "", ""};
}

std::string FileContents(const std::string& path, std::size_t limit) {
  std::ifstream in(path, std::ios::binary);
  std::string contents;
  char block[1 << 16];
  // The last block is usually short, which fails the stream but still leaves its count: 70000
  // bytes come as 65536, then 4464, then 0.
  while (contents.size() < limit && in.read(block, sizeof block).gcount() > 0) {
    contents.append(block, std::min<std::size_t>(static_cast<std::size_t>(in.gcount()),
                                                 limit - contents.size()));
  }
  return contents;
}

TProgramRun RunProgram(const std::vector<std::string>& arguments, std::size_t keptOutput) {
  // Output goes to files, so that neither stream can fill up and stall the child.
  const TTempFile out("", "out");
  const TTempFile err("", "err");
  std::vector<char*> argv;
  // The pointers lead into arguments, which has to stay unchanged until execv has used them.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) return {-1, "", std::string("fork: ") + std::strerror(errno)};
  if (child == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int outFile = open(out.Path().c_str(), O_WRONLY | O_TRUNC);
    const int errFile = open(err.Path().c_str(), O_WRONLY | O_TRUNC);
    if (in < 0 || outFile < 0 || errFile < 0 || dup2(in, 0) < 0 || dup2(outFile, 1) < 0 ||
        dup2(errFile, 2) < 0) {
      // 126 tells that the streams could not be set up, 127 below that the program could not be
      // started.
      _exit(126);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  // wait4 gives the resource usage of this one child; Linux counts ru_maxrss in KiB.
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileContents(out.Path(), keptOutput),
          FileContents(err.Path()), usage.ru_maxrss};
}

TFifoWriter::TFifoWriter(const std::string& path, std::string bytes) {
  if (mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo " + path);
  // Open for reading and writing: it does not wait for a reader, and the
  // FIFO has its writer from now on. Not handed to programs started meanwhile,
  // which would hold it open for ever.
  Descriptor = open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (Descriptor < 0) throw std::runtime_error("open " + path);
  Writer = std::thread([this, bytes = std::move(bytes)] {
    const std::size_t half = bytes.size() / 2;
    const auto put = [this](std::string_view part) {
      while (!part.empty()) {
        const ssize_t written = write(Descriptor, part.data(), part.size());
        if (written <= 0) return;
        part.remove_prefix(static_cast<std::size_t>(written));
      }
    };
    put(std::string_view(bytes).substr(0, half));
    // The rest once a reader has taken the first part: closed before a reader
    // came, the FIFO would lose what it holds.
    int waiting = 1;
    // FIONREAD tells how many bytes are still unread. The wait ends at 0, or after 30000 tries of
    // a millisecond, about half a minute.
    for (int tries = 0; tries < 30000 && waiting > 0; ++tries) {
      if (ioctl(Descriptor, FIONREAD, &waiting) != 0) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    put(std::string_view(bytes).substr(half));
    // The thread closes the descriptor, not the destructor: the reader meets the end of the file
    // only once no writer is left.
    close(Descriptor);
  });
}

TFifoWriter::~TFifoWriter() {
  // Destroying a thread that was not joined would end the test process.
  Writer.join();
}

}  // namespace kestrine::testing
