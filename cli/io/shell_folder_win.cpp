#include "io/shell_folder.h"

namespace kestrine {

// A Windows shell names the current folder as the system does.
std::optional<std::string> ShellCurrentFolder() {
  return std::nullopt;
}

}  // namespace kestrine
