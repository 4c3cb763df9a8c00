#pragma once

#include <cstring>
#include <stdexcept>
#include <string>

namespace kestrine {

// Output that cannot be written, such as a full disk. The message names what
// was written to and gives the system's reason when it is known.
class TOutputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "Cannot write WHAT. REASON", the reason from errno when it is set.
inline TOutputError WriteError(const std::string& what, int error) {
  if (error == 0) return TOutputError("Cannot write " + what);
  return TOutputError("Cannot write " + what + ". " + std::strerror(error));
}

}  // namespace kestrine
