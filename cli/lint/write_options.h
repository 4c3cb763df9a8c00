// The options that write the files they check (--fix, --sync): one row each.
#pragma once

#include "lint/file_rewrites.h"
#include "setup/lint_settings.h"

namespace kestrine {

// A write option, as a run takes it.
struct TWriteOption {
  const char* Name;  // "--fix"
  bool (*Asked)(const TLintSettings& settings);
  TRewriter Rewrite;
  // How standard input, which cannot be written, is refused.
  const char* StandardInputRefusal;
};

// In the order a run makes them: the fixes first, so that a look-alike key
// given its name is then put in its place.
extern const TWriteOption WriteOptions[2];

// The first write option the settings ask for, if any.
const TWriteOption* WriteOptionAsked(const TLintSettings& settings);

}  // namespace kestrine
