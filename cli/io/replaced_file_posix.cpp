#include "io/replaced_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <vector>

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

// The file a write replaces, and what it was: the new file keeps it.
struct TReplacedFile {
  std::string Path;
  bool Exists = false;
  struct stat Status {};
};

// The file a write to path replaces: the end of the chain of symbolic links
// path starts, so that a link stays a link, or path itself. Only a regular file
// is replaced, or a missing one made.
TReplacedFile ReplacedFile(const std::string& path) {
  TReplacedFile file{path};
  for (int links = 0;; ++links) {
    if (lstat(file.Path.c_str(), &file.Status) != 0) {
      if (errno == ENOENT) return file;
      Fail(path, errno);
    }
    if (S_ISREG(file.Status.st_mode)) {
      file.Exists = true;
      return file;
    }
    if (S_ISDIR(file.Status.st_mode)) Fail(path, EISDIR);
    if (!S_ISLNK(file.Status.st_mode)) Fail(path, "Not a regular file");
    if (links == kMostLinks) Fail(path, ELOOP);
    file.Path = LinkTarget(file.Path, path);
  }
}

// A file without a write bit was made read-only on purpose: it is refused even
// to root, whom the system would let replace it. Anyone else must also be let
// write it, as a program writing in place would have to be; the rename alone
// asks only for the folder.
void RefuseReadOnly(const TReplacedFile& file, const std::string& path) {
  if ((file.Status.st_mode & 0222) == 0) Fail(path, "The file is read-only");
  if (faccessat(AT_FDCWD, file.Path.c_str(), W_OK, AT_EACCESS) != 0) Fail(path, errno);
}

// Whether a change of owner failed only because the writer may not make it:
// a plain user may not give a file away (EPERM), nor name an owner unknown in
// its user namespace (EINVAL).
bool NotAllowed(int error) {
  return error == EPERM || error == EINVAL;
}

// The new file takes the old one's owner and group, each where the writer may
// give it: root gives both, a plain user a group they are in. The permission
// bits follow, since a change of owner clears the set-ID bits; a set-ID bit
// stays only with the owner or group it runs as, never handed to the writer.
// Returns the system's reason when the file cannot take them, or 0.
int KeepOwnerAndMode(int descriptor, const struct stat& old) {
  if (fchown(descriptor, old.st_uid, old.st_gid) != 0) {
    if (!NotAllowed(errno)) return errno;
    // Otherwise the group stays the one the folder gives a new file.
    if (fchown(descriptor, static_cast<uid_t>(-1), old.st_gid) != 0 && !NotAllowed(errno)) {
      return errno;
    }
  }
  struct stat made {};
  if (fstat(descriptor, &made) != 0) return errno;
  mode_t mode = old.st_mode & 07777;
  if (made.st_uid != old.st_uid) mode &= ~mode_t{S_ISUID};
  if (made.st_gid != old.st_gid) mode &= ~mode_t{S_ISGID};
  return fchmod(descriptor, mode) == 0 ? 0 : errno;
}

// mkstemp makes the file readable by its owner only; a new file takes the mode
// any new file gets. Returns the system's reason when it cannot, or 0.
int GiveNewFileMode(int descriptor) {
  const mode_t mask = umask(0);
  umask(mask);
  return fchmod(descriptor, 0666 & ~mask) == 0 ? 0 : errno;
}

// The signals whose default action ends the program and which can come from
// outside it. Left out: SIGKILL, which cannot be caught and leaves the
// temporary file behind as a power cut would; SIGSTOP and the other stops,
// which do not end the program; and the faults (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, SIGTRAP, SIGSYS), which end a program gone wrong as it
// stands. The real-time signals, numbered at run time, are added to these.
constexpr int kEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
    SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

std::vector<int> EndingSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
#endif
  return signals;
}

// The temporary file's name while it exists, for the signal handler.
std::atomic<const char*> TemporaryName{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by a signal handler");

void ActByDefault(int signal) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
}

extern "C" void RemoveTemporaryFileAndEnd(int signal) {
  const int savedError = errno;
  if (const char* name = TemporaryName.exchange(nullptr)) unlink(name);
  ActByDefault(signal);
  // Held until the handler returns, then delivered as if it came now.
  raise(signal);
  errno = savedError;
}

// While it lives, an ending signal removes the temporary file first. Only a
// signal that would end the program is taken: one the program ignores stays
// ignored, and one it handles stays its own; either way the write goes on and
// is whole.
class TTemporaryFileRemovedOnSignal {
 public:
  TTemporaryFileRemovedOnSignal() {
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFileAndEnd;
    sigemptyset(&Taken);
    for (const int signal : EndingSignals()) {
      struct sigaction previous {};
      if (sigaction(signal, nullptr, &previous) == 0 && !(previous.sa_flags & SA_SIGINFO) &&
          previous.sa_handler == SIG_DFL) {
        sigaddset(&Taken, signal);
      }
    }
    // A second signal waits until the first has removed the file.
    action.sa_mask = Taken;
    for (const int signal : EndingSignals()) {
      if (sigismember(&Taken, signal) == 1 && sigaction(signal, &action, nullptr) != 0) {
        sigdelset(&Taken, signal);
      }
    }
  }

  ~TTemporaryFileRemovedOnSignal() {
    TemporaryName = nullptr;
    for (const int signal : EndingSignals()) {
      if (sigismember(&Taken, signal) == 1) ActByDefault(signal);
    }
  }

  TTemporaryFileRemovedOnSignal(const TTemporaryFileRemovedOnSignal&) = delete;
  TTemporaryFileRemovedOnSignal& operator=(const TTemporaryFileRemovedOnSignal&) = delete;

  // Runs change, which makes or removes the temporary file, with the ending
  // signals held back, so that the handler knows the name exactly while the
  // file exists: name is what change leaves, or nullptr.
  template <class TChange>
  void Change(TChange change) {
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &Taken, &previous);
    TemporaryName = change();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  }

 private:
  sigset_t Taken;
};

// The folder's entry is what the rename changed: synced too, the new file
// outlasts a power cut. The file is already in place; only a failure that may
// lose it is told.
void SyncFolderOf(const std::string& file, const std::string& path) {
  const std::size_t slash = file.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : file.substr(0, slash);
  // A folder the writer may search and write but not read cannot be opened to sync.
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  // EINVAL: a file system that keeps no folder to sync.
  const int error = fsync(descriptor) == 0 ? 0 : errno;
  close(descriptor);
  if (error != 0 && error != EINVAL) Fail(path, error);
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view contents) {
  WriteWholeFile(path, [contents](const TContentsPart& write) { write(contents); });
}

void WriteWholeFile(const std::string& path,
                    const std::function<void(const TContentsPart& write)>& produce) {
  // The system would stop at a zero byte and write a shorter path.
  if (path.find('\0') != std::string::npos) Fail(path, EINVAL);
  const TReplacedFile replaced = ReplacedFile(path);
  if (replaced.Exists) RefuseReadOnly(replaced, path);
  // Beside the file it replaces, on its file system, so that the rename is one step.
  std::string temporary = replaced.Path + ".new-XXXXXX";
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
  error =
      replaced.Exists ? KeepOwnerAndMode(descriptor, replaced.Status) : GiveNewFileMode(descriptor);
  if (error != 0) closeAndFail(error);
  // A write that fails stops the producer, whose own exceptions go on.
  struct TWriteFailed {
    int Reason;
  };
  try {
    produce([descriptor](std::string_view part) {
      while (!part.empty()) {
        const ssize_t written = write(descriptor, part.data(), part.size());
        if (written < 0) {
          if (errno == EINTR) continue;
          throw TWriteFailed{errno};
        }
        part.remove_prefix(static_cast<std::size_t>(written));
      }
    });
  } catch (const TWriteFailed& failed) {
    closeAndFail(failed.Reason);
  } catch (...) {
    close(descriptor);
    removedOnSignal.Change([&]() -> const char* {
      unlink(temporary.c_str());
      return nullptr;
    });
    throw;
  }
  if (fsync(descriptor) != 0) closeAndFail(errno);
  if (close(descriptor) != 0) removeAndFail(errno);
  removedOnSignal.Change([&]() -> const char* {
    error = rename(temporary.c_str(), replaced.Path.c_str()) == 0 ? 0 : errno;
    return error == 0 ? nullptr : temporary.c_str();
  });
  if (error != 0) removeAndFail(error);
  SyncFolderOf(replaced.Path, path);
}

}  // namespace kestrine
