// The reference keys a language file is checked against: the built-in list of
// the window definition, or the keys of another language file.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "narrow_text.h"

namespace kestrine {

struct TReferenceList {
  std::vector<TNarrowText> Names;
  // The language file the names come from; none for the built-in list.
  std::optional<std::string> File;
};

// A reference file that can be read but gives no key.
class TReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The version of the shell whose keys the built-in list holds, "2.00 beta.10".
std::string BuiltInKeyListVersion();

TReferenceList BuiltInReferenceList();

// The keys of the file's key lines, in file order, each at its first
// appearance, read as the checked files are read: a key too long to hold goes
// by its LongKeyName. An empty key names nothing and is left out. Throws
// TFileError, TOutputError when a long line's temporary file fails, or
// TReferenceError when no key is left.
TReferenceList ReadReferenceList(const std::string& path);

}  // namespace kestrine
