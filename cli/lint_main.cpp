#include <string>
#include <vector>

#include "lint_entry.h"

int main(int argc, char** argv) {
  return kestrine::LintMain(std::vector<std::string>(argv, argv + argc));
}
