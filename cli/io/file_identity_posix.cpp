#include "io/file_identity.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_error.h"

namespace kestrine {

TFileFacts FactsOf(const std::string& path) {
  // The system would stop at a zero byte and examine a shorter path.
  if (path.find('\0') != std::string::npos) throw OpenError(path, std::strerror(EINVAL));
  struct stat status {};
  const int result = path == "-" ? fstat(STDIN_FILENO, &status) : stat(path.c_str(), &status);
  if (result != 0) {
    // A closed standard input, like a dangling link, names nothing.
    if (errno == ENOENT || errno == ENOTDIR || errno == EBADF) return {};
    throw OpenError(path, std::strerror(errno));
  }
  TFileFacts facts;
  facts.Kind = S_ISREG(status.st_mode)   ? TFileKind::Regular
               : S_ISDIR(status.st_mode) ? TFileKind::Folder
                                         : TFileKind::Other;
  facts.Identity = TFileIdentity{static_cast<std::uint64_t>(status.st_dev),
                                 static_cast<std::uint64_t>(status.st_ino)};
  return facts;
}

}  // namespace kestrine
