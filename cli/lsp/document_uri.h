// The path of a document the editor names by a file URI.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "io/path_style.h"

namespace kestrine {

// "file:///home/a/messages.jpn" -> "/home/a/messages.jpn", and with the
// Windows style "file:///c%3A/lang/messages.jpn" -> "c:/lang/messages.jpn".
// None for another scheme (an unsaved buffer), a host, or a broken escape.
std::optional<std::string> PathOfUri(std::string_view uri, TPathStyle style = kNativePathStyle);

}  // namespace kestrine
