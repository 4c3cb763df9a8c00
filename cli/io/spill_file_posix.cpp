/*
 * Holds text in a temporary file that has no name, reached only through Descriptor until the
 * destructor closes it. Write adds at the file's own position, while reads carry a separate
 * offset, so writing can go on after any read. CopyTo lets the system copy what it can, then has
 * ReadRange pass on the rest. Interrupted reads and writes are tried again.
 */
#include "io/spill_file.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "io/output_buffer.h"

namespace kestrine {

TSpillFile::TSpillFile() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, or the file would be made in the root folder.
  Folder = folder != nullptr && *folder != '\0' ? folder : "/tmp";
  std::string name = Folder + "/kestrine-lint-XXXXXX";
  // mkstemp makes the file with mode 0600 whatever the umask.
  Descriptor = mkstemp(name.data());
  if (Descriptor < 0) Fail("create a temporary file", errno);
  if (unlink(name.c_str()) != 0) {
    // A throwing constructor gets no destructor call, so the descriptor is closed here; errno is
    // saved first because close may change it.
    const int error = errno;
    close(Descriptor);
    Descriptor = -1;
    Fail("remove the temporary file's name", error);
  }
}

TSpillFile::~TSpillFile() {
  if (Descriptor >= 0) close(Descriptor);
}

void TSpillFile::Fail(const char* doing, int error) const {
  throw TOutputError(std::string("Cannot ") + doing + " in \"" + Folder + "\". " +
                     std::strerror(error));
}

void TSpillFile::Write(const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t written = write(Descriptor, bytes, count);
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail("write a temporary file", errno);
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
}

void TSpillFile::CopyTo(TOutputBuffer& out) {
  // Text already buffered in out belongs before this file's, and sendfile goes past that buffer.
  out.Drain();
  struct stat status {};
  if (fstat(Descriptor, &status) != 0) Fail("read a temporary file", errno);
  off_t offset = 0;
  // Where the output is a file or pipe, the system copies the bytes to it
  // itself: they never pass through the program.
  const int target = out.Sink().Descriptor();
  while (target >= 0 && offset < status.st_size) {
    const ssize_t sent =
        sendfile(target, Descriptor, &offset, static_cast<std::size_t>(status.st_size - offset));
    // sendfile has moved offset on by what it sent: if 600 of 1000 bytes went and the next call
    // breaks off, ReadRange starts at 600.
    if (sent > 0) continue;
    if (sent < 0 && errno == EINTR) continue;
    // Output the system cannot copy to this way (a terminal, a file opened
    // for appending) takes the rest through the program.
    if (sent == 0 || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) break;
    throw WriteError(out.Name(), errno);
  }
  ReadRange(offset, INT64_MAX, [&out](std::string_view block) {
    out.Append(block);
    out.Drain();
  });
}

void TSpillFile::ReadRange(std::int64_t offset, std::int64_t count,
                           const std::function<void(std::string_view)>& take) {
  std::vector<char> block(TOutputBuffer::kBlockSize);
  // Adding INT64_MAX, which means "to the end", to an offset above 0 would overflow, so the end is
  // capped; offset 10 and count 5 give 15.
  const std::int64_t end = count > INT64_MAX - offset ? INT64_MAX : offset + count;
  while (offset < end) {
    const auto wanted = static_cast<std::size_t>(
        std::min<std::int64_t>(end - offset, static_cast<std::int64_t>(block.size())));
    const ssize_t got = pread(Descriptor, block.data(), wanted, offset);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("read a temporary file", errno);
    }
    if (got == 0) break;
    offset += got;
    take(std::string_view(block.data(), static_cast<std::size_t>(got)));
  }
}

}  // namespace kestrine
