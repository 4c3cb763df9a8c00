// Text too long to hold, handed over a part at a time: a line of hundreds of
// megabytes as it is shown, or a message that quotes one.
#pragma once

#include <functional>
#include <string_view>

namespace kestrine {

// Takes one part of a text, in UTF-8.
using TPartSink = std::function<void(std::string_view utf8)>;

// Hands its text to take a part at a time, each part ending with a whole
// character; it may be asked for the text again.
using TLongText = std::function<void(const TPartSink& take)>;

}  // namespace kestrine
