/*
 * Copies PWD as it stands: unset gives none, empty gives an empty string.
 */
#include <cstdlib>

#include "io/shell_folder.h"

namespace kestrine {

std::optional<std::string> ShellCurrentFolder() {
  const char* const pwd = std::getenv("PWD");
  if (pwd == nullptr) return std::nullopt;
  return std::string(pwd);
}

}  // namespace kestrine
