#pragma once

#include <string>

namespace kestrine::fuzz {

// A reference translation with every key of the built-in list once, and
// texts that meet each kind of text finding (numbered conversions and an
// overlong control character among them).
const std::string& ReferenceTextsFile();

}  // namespace kestrine::fuzz
