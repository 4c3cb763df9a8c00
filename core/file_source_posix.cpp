#include "file_source.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kestrine {
namespace {

std::string Reason(int error) {
  return std::strerror(error);
}

// Read-only, never a controlling terminal, and non-blocking while opening so
// that a FIFO without a writer cannot hold the program. The access time is left
// alone where the system lets us.
int OpenForReading(const std::string& path) {
  constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int descriptor = open(path.c_str(), kFlags | O_NOATIME);
  if (descriptor < 0 && errno == EPERM) descriptor = open(path.c_str(), kFlags);
  return descriptor;
}

// The file's type and size as they are now.
struct stat StatusOf(int descriptor, const std::string& path) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) throw ReadError(path, Reason(errno));
  return status;
}

}  // namespace

TFileSource::TFileSource(const std::string& path) : Path(path), Descriptor(-1) {
  // The system would stop at a zero byte and open a shorter path.
  if (path.find('\0') != std::string::npos) throw OpenError(path, Reason(EINVAL));
  do {
    Descriptor = OpenForReading(path);
  } while (Descriptor < 0 && errno == EINTR);
  if (Descriptor < 0) throw OpenError(path, Reason(errno));

  struct stat status {};
  if (fstat(Descriptor, &status) != 0 || S_ISDIR(status.st_mode)) {
    const int error = S_ISDIR(status.st_mode) ? EISDIR : errno;
    close(Descriptor);
    throw OpenError(path, Reason(error));
  }
  const int flags = fcntl(Descriptor, F_GETFL);
  if (flags >= 0) fcntl(Descriptor, F_SETFL, flags & ~O_NONBLOCK);
}

TFileSource::~TFileSource() {
  close(Descriptor);
}

std::int64_t TFileSource::Size() const {
  const struct stat status = StatusOf(Descriptor, Path);
  return S_ISREG(status.st_mode) ? static_cast<std::int64_t>(status.st_size) : 0;
}

bool TFileSource::IsStream() const {
  const struct stat status = StatusOf(Descriptor, Path);
  return S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode);
}

std::size_t TFileSource::Read(char* buffer, std::size_t count) {
  for (;;) {
    const ssize_t got = read(Descriptor, buffer, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw ReadError(Path, Reason(errno));
  }
}

}  // namespace kestrine
