/*
 * Reads standard input once per call, trying again only when a signal interrupts it. Fewer bytes
 * than asked for do not mean the end.
 */
#include "io/standard_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_error.h"

namespace kestrine {

std::size_t ReadStandardInput(char* buffer, std::size_t count) {
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      throw TFileError(std::string("Cannot read standard input. ") + std::strerror(errno));
    }
  }
}

}  // namespace kestrine
