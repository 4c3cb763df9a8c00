/*
 * Checks the scheme and host of a URI, then decodes its path byte by byte up to a query or
 * fragment.
 */
#include "lsp/document_uri.h"

namespace kestrine {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::string> PathOfUri(std::string_view uri, TPathStyle style) {
  constexpr std::string_view kScheme = "file://";
  if (uri.substr(0, kScheme.size()) != kScheme) return std::nullopt;
  uri.remove_prefix(kScheme.size());
  // "file://localhost/..." names this machine too; any other host does not.
  if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
  // Also turns away a host that merely begins with "localhost", as no slash follows.
  if (uri.empty() || uri[0] != '/') return std::nullopt;
  std::string path;
  for (std::size_t i = 0; i < uri.size(); ++i) {
    // Tested before decoding, so an escaped "%3F" stays in the path as a question mark.
    if (uri[i] == '?' || uri[i] == '#') break;
    if (uri[i] != '%') {
      path += uri[i];
      continue;
    }
    // Both digits must be there: "%3A" gives 3 * 16 + 10 = 58, a colon, while a trailing "%3"
    // fails.
    const int high = i + 2 < uri.size() ? HexValue(uri[i + 1]) : -1;
    const int low = high < 0 ? -1 : HexValue(uri[i + 2]);
    if (low < 0) return std::nullopt;
    path += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // "/C:/lang" is the drive's path "C:/lang".
  if (style == TPathStyle::Windows && path.size() >= 3 && path[2] == ':') path.erase(0, 1);
  return path;
}

}  // namespace kestrine
