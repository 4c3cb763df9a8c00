#include "io/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/output_error.h"

namespace kestrine {
namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw TOutputError("Cannot write file \"" + path + "\". " + std::strerror(error));
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view contents) {
  std::string temporary = path + ".new-XXXXXX";
  // mkstemp makes the file readable by its owner only; it takes the mode a
  // new file gets once it is whole.
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0) Fail(path, errno);
  const auto failWith = [&](int error) {
    close(descriptor);
    unlink(temporary.c_str());
    Fail(path, error);
  };
  const mode_t mask = umask(0);
  umask(mask);
  if (fchmod(descriptor, 0666 & ~mask) != 0) failWith(errno);
  while (!contents.empty()) {
    const ssize_t written = write(descriptor, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failWith(errno);
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  if (fsync(descriptor) != 0) failWith(errno);
  if (close(descriptor) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(path, error);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    unlink(temporary.c_str());
    Fail(path, error);
  }
}

}  // namespace kestrine
