// A comment that says the findings of some kinds on the key line below it are
// meant, with why:
//
//   ; kestrine-lint: ignore width,untranslated -- the title scrolls
//
// A device never reads a comment, so the file says the same to it either way.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/finding_kinds.h"

namespace kestrine {

struct TIgnoreComment {
  // Why it silences nothing, if it cannot be read: the kinds it names are
  // then of no matter.
  enum class TFault { None, NotIgnore, NoKind, UnknownKind };

  TKindSet Kinds;
  // What it says before "--", blanks at the edges aside: "ignore width".
  std::string_view Clause;
  // What it says after "--", blanks at the edges aside; may be empty.
  std::string_view Reason;
  TFault Fault = TFault::None;
  // The name that is no kind.
  std::string_view UnknownName;
};

// What a line says to kestrine-lint, when it is a comment whose first word
// is "kestrine-lint:"; line as the window reads it (control bytes dropped).
std::optional<TIgnoreComment> ReadIgnoreComment(std::string_view line);

// The comment that silences findings of kind on the line below, its reason
// left to be written, and lineEnd.
void AppendIgnoreComment(std::string& out, TFindingKind kind, std::string_view lineEnd);

}  // namespace kestrine
