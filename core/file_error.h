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

namespace detail {

// The path as a message can carry it: a zero byte would end the message.
inline std::string PathForMessage(const std::string& path) {
  std::string shown;
  for (const char c : path) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return shown;
}

}  // namespace detail

inline TFileError OpenError(const std::string& path, const std::string& reason) {
  return TFileError("Cannot open file \"" + detail::PathForMessage(path) + "\". " + reason);
}

inline TFileError ReadError(const std::string& path, const std::string& reason) {
  return TFileError("Cannot read file \"" + detail::PathForMessage(path) + "\". " + reason);
}

// The text of the error box: the message, with a full stop added when it is not
// empty and its last byte sorts above ".".
inline std::string ErrorBoxText(std::string message) {
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') message += '.';
  return message;
}

}  // namespace kestrine
