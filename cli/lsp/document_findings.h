// A document's findings as the editor shows them: those of the text report for
// the same bytes and settings, the accepted ones left out, and the keys the
// document lacks, which have no line, as one finding.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/finding_kinds.h"
#include "check/text_store.h"
#include "setup/run_setup.h"

namespace kestrine {

// Its texts are held by the check it belongs to (UTF-8).
struct TDocumentFinding {
  TFindingKind Kind = TFindingKind::Note;
  TFindingLevel Level = TFindingLevel::Note;
  // The check's line (from 1); none: the start of the document.
  std::optional<std::int64_t> Line;
  std::string_view Message;
  // For a duplicate: the line that first gave the key.
  std::optional<std::int64_t> FirstLine;
  // For a look-alike's note: the missing name its unknown key resembles.
  std::optional<std::string_view> LookAlikeOf;
};

// How many of the missing keys the one finding names before "and N more".
inline constexpr std::size_t kMissingKeysNamed = 5;

struct TDocumentCheck {
  std::vector<TDocumentFinding> Findings;
  // The keys no line gives, in the key list's order (UTF-8).
  std::vector<std::string> MissingKeys;
  // What the findings' texts point into; it moves with them.
  TTextStore Texts;
};

// path: where the document is, as baseline entries name it (none: unsaved).
TDocumentCheck CheckDocument(std::string_view text, const std::optional<std::string>& path,
                             TRunSetup& setup);

}  // namespace kestrine
