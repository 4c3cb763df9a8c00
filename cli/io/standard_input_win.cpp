#include "io/standard_input.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "file_error.h"

namespace kestrine {

std::size_t ReadStandardInput(char* buffer, std::size_t count) {
  // Raw bytes: in text mode the C runtime would turn CR LF into LF and stop at
  // the first Ctrl-Z, and the reader's rules are about the file's own bytes.
  static const bool binary = _setmode(_fileno(stdin), _O_BINARY) != -1;
  (void)binary;
  const unsigned wanted = count > INT_MAX ? INT_MAX : static_cast<unsigned>(count);
  const int got = _read(_fileno(stdin), buffer, wanted);
  if (got < 0) {
    throw TFileError(std::string("Cannot read standard input. ") + std::strerror(errno));
  }
  return static_cast<std::size_t>(got);
}

}  // namespace kestrine
