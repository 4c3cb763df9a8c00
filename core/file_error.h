#pragma once

#include <stdexcept>
#include <string>

namespace kestrine {

// A file that cannot be opened or read. The message names the full path and
// gives the system's reason.
class TFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace kestrine
