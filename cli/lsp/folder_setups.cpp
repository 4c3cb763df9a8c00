#include "lsp/folder_setups.h"

#include <algorithm>

#include "file_error.h"
#include "setup/project_file.h"

namespace kestrine {

TRunSetup& TSetupsByFolder::For(const std::optional<std::string>& folder) {
  std::unique_ptr<TRunSetup>& known = Known[folder];
  if (!known) {
    known = std::make_unique<TRunSetup>(
        SetUpFromProjectFile(folder ? FindProjectFile(*folder) : std::nullopt));
  }
  return *known;
}

TSetupProblem ProblemOf(const TSetupError& error) {
  switch (error.Fault) {
    case TSetupFault::ProjectFile:
      // A fault of the whole file goes on its first row.
      return {PlaceOf(error) + ": " + error.Reason, error.Path,
              std::max<std::int64_t>(error.Line, 1)};
    case TSetupFault::FileNotRead:
      return {ErrorBoxText(error.Reason), std::nullopt, 1};
    case TSetupFault::InputRefused:
      return {error.Reason, std::nullopt, 1};
    case TSetupFault::TextsWasWithoutTextsFrom:
      return {"texts-was needs texts-from: the reference as it is now.", std::nullopt, 1};
    case TSetupFault::BaselineNotThereYet:
      return {"the baseline \"" + error.Path + "\" that " + error.NamedBy +
                  " names is not there yet; write it with kestrine-lint --write-baseline=" +
                  error.Path + ".",
              std::nullopt, 1};
  }
  return {error.Reason, std::nullopt, 1};
}

}  // namespace kestrine
