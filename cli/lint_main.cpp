#include <csignal>
#include <string>
#include <vector>

#include "lint_entry.h"

int main(int argc, char** argv) {
  // Past the file size limit a write fails (EFBIG) and the run ends with status
  // 2 and the reason, as on a full disk, instead of being killed by the signal.
  std::signal(SIGXFSZ, SIG_IGN);
  return kestrine::LintMain(std::vector<std::string>(argv, argv + argc));
}
