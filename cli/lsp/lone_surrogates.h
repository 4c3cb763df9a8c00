// A UTF-16 surrogate escape without its partner ("\ud800" alone, a low one
// alone, a high one before anything but a low one) in a client's JSON. The
// editors' own JSON reads such a string and writes U+FFFD for the half in
// UTF-8; RapidJSON refuses the whole message, and a document so sent would
// never be opened.
#pragma once

#include <string>

namespace kestrine {

// Rewrites each lone surrogate escape inside a string of json as "\ufffd",
// in place and at the same length, so that the body can still be parsed
// where it lies. A valid pair, an escaped backslash before "u", and bytes
// outside strings are left as they are.
void ReplaceLoneSurrogateEscapes(std::string& json);

}  // namespace kestrine
