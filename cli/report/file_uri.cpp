/*
 * Builds the URI in one pass over the path's bytes, after choosing the prefix from how the path
 * starts.
 */
#include "report/file_uri.h"

namespace kestrine {
namespace {

bool IsUnreserved(unsigned char byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
         (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
}

bool IsDriveLetter(std::string_view path) {
  const auto letter = path.empty() ? 0 : static_cast<unsigned char>(path[0]);
  return path.size() >= 3 &&
         ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) && path[1] == ':' &&
         (path[2] == '\\' || path[2] == '/');
}

}  // namespace

std::string FileUri(std::string_view path, TPathStyle style) {
  const bool windows = style == TPathStyle::Windows;
  const auto isSeparator = [windows](char c) { return c == '/' || (windows && c == '\\'); };
  std::string uri;
  if (windows && IsDriveLetter(path)) {
    uri = "file:///";
    uri += path.substr(0, 2);  // "C:" stays as it is, as file URIs write it
    path.remove_prefix(2);
  } else if (!path.empty() && isSeparator(path[0])) {
    // Two slashes are enough here, as the path's own first separator becomes the third.
    uri = "file://";
  }
  for (const char c : path) {
    // Unsigned, so that the shift below gives an index from 0 to 15 for bytes above 0x7F too: 0xE9
    // becomes "%E9".
    const auto byte = static_cast<unsigned char>(c);
    if (isSeparator(c)) {
      uri += '/';
    } else if (IsUnreserved(byte)) {
      uri += c;
    } else {
      static const char kHex[] = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[byte >> 4];
      uri += kHex[byte & 0x0F];
    }
  }
  return uri;
}

}  // namespace kestrine
