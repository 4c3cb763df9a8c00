/*
 * Asks isatty, so output sent to a file or pipe gives false.
 */
#include "io/terminal.h"

#include <unistd.h>

namespace kestrine {

bool StandardOutputIsTerminal() {
  return isatty(STDOUT_FILENO) == 1;
}

}  // namespace kestrine
