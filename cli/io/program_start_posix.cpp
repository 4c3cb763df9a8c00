#include "io/program_start.h"

#include <csignal>

namespace kestrine {

std::vector<std::string> StartProgram(int argc, TProgramArgument** argv) {
  // Past the file size limit a write fails (EFBIG) and the run ends with status
  // 2 and the reason, as on a full disk, instead of being killed by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  return std::vector<std::string>(argv, argv + argc);
}

}  // namespace kestrine
