// The line a file lacks for a name: "NAME=TEXT" and a CR LF, TEXT the
// reference translation's text for the name, if one is given.
#pragma once

#include <string>
#include <string_view>

#include "check/reference_text.h"

namespace kestrine {

// Appends the line to out. name is narrow text.
void AppendMissingKeyLine(std::string& out, std::string_view name, const TReferenceText* text);
// The same without its line end.
void AppendMissingKeyText(std::string& out, std::string_view name, const TReferenceText* text);

// Appends utf8 as the file would have it read back the same: a control
// character reaches a key or text only through an overlong form (C0 8D is a
// carriage return); written as itself it would end the line or be dropped
// from it, so it is written in that two-byte form again.
void AppendAsRead(std::string& out, std::string_view utf8);

}  // namespace kestrine
