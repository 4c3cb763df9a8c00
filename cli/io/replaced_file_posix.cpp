#include "io/replaced_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

#include "file_error.h"
#include "io/output_error.h"

namespace kestrine {
namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& reason) {
  throw TOutputError("Cannot write file \"" + detail::PathForMessage(path) + "\". " + reason);
}

[[noreturn]] void Fail(const std::string& path, int error) {
  Fail(path, std::strerror(error));
}

// As many links as the system itself follows in one path.
constexpr int kMostLinks = 40;

// Where the symbolic link points; a relative target is taken from the link's
// own folder, as the system does.
std::string LinkTarget(const std::string& link, const std::string& path) {
  std::string text(256, '\0');
  for (;;) {
    const ssize_t length = readlink(link.c_str(), text.data(), text.size());
    if (length < 0) Fail(path, errno);
    if (static_cast<std::size_t>(length) < text.size()) {
      text.resize(static_cast<std::size_t>(length));
      break;
    }
    text.resize(text.size() * 2);
  }
  const std::size_t slash = link.rfind('/');
  if (text.front() == '/' || slash == std::string::npos) return text;
  return link.substr(0, slash + 1) + text;
}

// The file a write to path replaces: the end of the chain of symbolic links
// path starts, so that a link stays a link, or path itself. Only a regular file
// is replaced, or a missing one made.
std::string ReplacedFile(const std::string& path) {
  std::string file = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (lstat(file.c_str(), &status) != 0) {
      if (errno == ENOENT) return file;
      Fail(path, errno);
    }
    if (S_ISREG(status.st_mode)) return file;
    if (S_ISDIR(status.st_mode)) Fail(path, EISDIR);
    if (!S_ISLNK(status.st_mode)) Fail(path, "Not a regular file");
    if (links == kMostLinks) Fail(path, ELOOP);
    file = LinkTarget(file, path);
  }
}

// The signals that end the program from outside; each removes the temporary
// file before it ends it.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM};
struct sigaction PreviousActions[std::size(kEndingSignals)];

// The temporary file's name while it exists, for the signal handler.
std::atomic<const char*> TemporaryName{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by a signal handler");

extern "C" void RemoveTemporaryFileAndEnd(int signal) {
  const int savedError = errno;
  if (const char* name = TemporaryName.exchange(nullptr)) unlink(name);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal) sigaction(signal, &PreviousActions[i], nullptr);
  }
  // Held until the handler returns, then delivered as if it came now.
  raise(signal);
  errno = savedError;
}

// While it lives, an ending signal removes the temporary file first. A signal
// the program ignores stays ignored: the write goes on and is whole.
class TTemporaryFileRemovedOnSignal {
 public:
  TTemporaryFileRemovedOnSignal() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFileAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int signal : kEndingSignals) sigaddset(&action.sa_mask, signal);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      sigaction(kEndingSignals[i], nullptr, &PreviousActions[i]);
      Installed[i] = PreviousActions[i].sa_handler != SIG_IGN &&
                     sigaction(kEndingSignals[i], &action, nullptr) == 0;
    }
  }

  ~TTemporaryFileRemovedOnSignal() {
    TemporaryName = nullptr;
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
      if (Installed[i]) sigaction(kEndingSignals[i], &PreviousActions[i], nullptr);
    }
  }

  TTemporaryFileRemovedOnSignal(const TTemporaryFileRemovedOnSignal&) = delete;
  TTemporaryFileRemovedOnSignal& operator=(const TTemporaryFileRemovedOnSignal&) = delete;

  // Runs change, which makes or removes the temporary file, with the ending
  // signals held back, so that the handler knows the name exactly while the
  // file exists: name is what change leaves, or nullptr.
  template <class TChange>
  void Change(TChange change) {
    sigset_t ending;
    sigset_t previous;
    sigemptyset(&ending);
    for (const int signal : kEndingSignals) sigaddset(&ending, signal);
    pthread_sigmask(SIG_BLOCK, &ending, &previous);
    TemporaryName = change();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

 private:
  bool Installed[std::size(kEndingSignals)] = {};
};

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view contents) {
  // The system would stop at a zero byte and write a shorter path.
  if (path.find('\0') != std::string::npos) Fail(path, EINVAL);
  const std::string replaced = ReplacedFile(path);
  // Beside the file it replaces, on its file system, so that the rename is one step.
  std::string temporary = replaced + ".new-XXXXXX";
  TTemporaryFileRemovedOnSignal removedOnSignal;
  int descriptor = -1;
  int error = 0;
  removedOnSignal.Change([&]() -> const char* {
    descriptor = mkstemp(temporary.data());
    error = errno;
    return descriptor < 0 ? nullptr : temporary.c_str();
  });
  if (descriptor < 0) Fail(path, error);
  const auto removeAndFail = [&](int reason) {
    removedOnSignal.Change([&]() -> const char* {
      unlink(temporary.c_str());
      return nullptr;
    });
    Fail(path, reason);
  };
  const auto closeAndFail = [&](int reason) {
    close(descriptor);
    removeAndFail(reason);
  };
  // mkstemp makes the file readable by its owner only; it takes the mode a
  // new file gets once it is whole.
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(descriptor, 0666 & ~mask) != 0) closeAndFail(errno);
  while (!contents.empty()) {
    const ssize_t written = write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      closeAndFail(errno);
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  if (fsync(descriptor) != 0) closeAndFail(errno);
  if (close(descriptor) != 0) removeAndFail(errno);
  removedOnSignal.Change([&]() -> const char* {
    error = rename(temporary.c_str(), replaced.c_str()) == 0 ? 0 : errno;
    return error == 0 ? nullptr : temporary.c_str();
  });
  if (error != 0) removeAndFail(error);
}

}  // namespace kestrine
