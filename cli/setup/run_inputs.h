// What a check reads before any file, whichever way in it was asked for: the
// key list, the reference translation (now and as it was) and the accepted
// findings of the baseline, as the settings name them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "check/baseline.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "setup/lint_settings.h"
#include "setup/setup_error.h"

namespace kestrine {

struct TRunInputs {
  TReferenceList Reference;
  std::optional<TReferenceTexts> Texts;
  std::optional<TReferenceTexts> TextsWas;
  // The baseline read, when the settings name one.
  std::optional<TBaseline> Accepted;
};

// Read in that order, so that the first file that cannot be used is the one
// named. Held by a pointer: reports keep the address of its reference.
std::variant<std::unique_ptr<TRunInputs>, TSetupError> LoadRunInputs(const TLintSettings& settings);

// How a baseline's entries name their files: from the baseline's folder, as
// the run names the files it checks.
TBaselineFileName EntryFileNaming(const std::optional<std::string>& baselinePath);

}  // namespace kestrine
