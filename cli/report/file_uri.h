#pragma once

#include <string>
#include <string_view>

namespace kestrine {

// A path as a URI reference, for reports that name files by URI: a relative
// path stays relative ("lang/messages.jpn"), an absolute one becomes a file
// URI ("file:///home/a/messages.jpn", "file:///C:/lang/messages.jpn").
// Backslashes become slashes; every byte but letters, digits, "-._~" and "/"
// is percent-encoded, so that any path, whatever its bytes, gives a valid URI.
std::string FileUri(std::string_view path);

}  // namespace kestrine
