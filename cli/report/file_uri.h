#pragma once

#include <string>
#include <string_view>

#include "io/path_style.h"

namespace kestrine {

// A path as a URI reference, for reports that name files by URI: a relative
// path stays relative ("lang/messages.jpn"), an absolute one becomes a file
// URI ("file:///home/a/messages.jpn", and on Windows "file:///C:/lang/messages.jpn").
// Every byte but letters, digits, "-._~" and the separators is percent-encoded,
// so that any path, whatever its bytes, gives a valid URI. Only Windows paths
// have backslashes as separators and drive letters; on other systems "\" is
// "%5C" and "C:" is a relative name.
std::string FileUri(std::string_view path, TPathStyle style = kNativePathStyle);

}  // namespace kestrine
