/*
 * Keeps one anonymous in-memory file open from construction to destruction and names it through
 * its descriptor under /proc/self/fd, so the path leads to it only while the object lives. System
 * call failures are thrown with the errno text.
 */
#include "memory_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace kestrine::fuzz {
namespace {

[[noreturn]] void Fail(const std::string& what) {
  throw std::runtime_error(what + ": " + std::strerror(errno));
}

}  // namespace

TMemoryFile::TMemoryFile() : Descriptor(memfd_create("messages.fuzz", MFD_CLOEXEC)) {
  if (Descriptor < 0) Fail("memfd_create");
  FilePath = "/proc/self/fd/" + std::to_string(Descriptor);
}

TMemoryFile::~TMemoryFile() {
  close(Descriptor);
}

void TMemoryFile::Replace(const void* bytes, std::size_t size) {
  // Emptied first, or a shorter input would keep the old tail: 4 bytes over 10 would leave 6
  // behind.
  if (ftruncate(Descriptor, 0) != 0) Fail("ftruncate " + FilePath);
  const char* next = static_cast<const char*>(bytes);
  std::size_t left = size;
  off_t offset = 0;
  while (left > 0) {
    const ssize_t written = pwrite(Descriptor, next, left, offset);
    // An interrupted call wrote nothing, so the same range is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) Fail("pwrite " + FilePath);
    next += written;
    left -= static_cast<std::size_t>(written);
    offset += written;
  }
}

}  // namespace kestrine::fuzz
