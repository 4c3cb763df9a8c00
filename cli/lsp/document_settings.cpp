/*
 * Turns a project file, or the defaults without one, into loaded inputs, a linter and a baseline,
 * and keeps the result by folder. A failure of the kinds caught here is stored as a problem
 * instead of thrown, and is kept like a success until the folders are forgotten.
 */
#include "lsp/document_settings.h"

#include "check/baseline.h"
#include "check/reference_list.h"
#include "file_error.h"
#include "settings/project_file.h"
#include "settings/settings_in_force.h"
#include "settings/settings_table.h"

namespace kestrine {
namespace {

// "FILE:LINE:COLUMN: reason", as a project file's error reads, taken apart.
TSettingsProblem ProblemInProject(const std::string& project, const std::string& message) {
  TSettingsProblem problem{message, project, 1};
  if (message.compare(0, project.size() + 1, project + ":") != 0) return problem;
  std::size_t i = project.size() + 1;
  std::int64_t line = 0;
  // The bound stops a long run of digits before the 64-bit number can overflow.
  while (i < message.size() && message[i] >= '0' && message[i] <= '9' && line < (1 << 30)) {
    line = line * 10 + (message[i++] - '0');
  }
  if (line > 0) problem.Line = line;
  return problem;
}

}  // namespace

std::unique_ptr<TDocumentSettings> ReadDocumentSettings(
    const std::optional<std::string>& projectFile) {
  auto settings = std::make_unique<TDocumentSettings>();
  settings->ProjectFile = projectFile;
  try {
    if (projectFile) {
      const TProjectFile project = ReadProjectFile(*projectFile);
      TSettingValues values(SettingRows.size());
      TProjectValue unmatched;
      TakeFromProject(project, values, unmatched);
      settings->Options = OptionsOf(values);
    }
    // Thrown inside the try, so it ends up as a problem with no project file named.
    if (settings->Options.TextsWasPath && !settings->Options.TextsPath) {
      throw TReferenceError("texts-was needs texts-from: the reference as it is now.");
    }
    settings->Inputs = LoadRunInputs(settings->Options);
    // The linter is handed the loaded inputs themselves, so they are loaded first and stay beside
    // it in the same object.
    settings->Linter = std::make_unique<TLinter>(
        settings->Inputs->Reference, settings->Inputs->Texts ? &*settings->Inputs->Texts : nullptr,
        settings->Inputs->TextsWas ? &*settings->Inputs->TextsWas : nullptr);
    if (settings->Inputs->Accepted) {
      settings->Baseline.emplace(std::move(settings->Inputs->Accepted), false,
                                 EntryFileNaming(settings->Options.BaselinePath));
    }
  } catch (const TProjectFileError& error) {
    settings->Problem = ProblemInProject(*projectFile, error.what());
  } catch (const TFileError& error) {
    settings->Problem = TSettingsProblem{ErrorBoxText(error.what()), std::nullopt, 1};
  } catch (const TReferenceError& error) {
    settings->Problem = TSettingsProblem{error.what(), std::nullopt, 1};
  } catch (const TBaselineError& error) {
    settings->Problem = TSettingsProblem{error.what(), std::nullopt, 1};
  }
  // A step may fail after earlier ones filled their fields; clearing all three keeps a problem
  // from standing beside half-loaded settings.
  if (settings->Problem) {
    settings->Inputs.reset();
    settings->Linter.reset();
    settings->Baseline.reset();
  }
  return settings;
}

TDocumentSettings& TSettingsByFolder::For(const std::optional<std::string>& folder) {
  // No folder is a key of its own. If reading throws, the entry stays null and the next call reads
  // again.
  std::unique_ptr<TDocumentSettings>& known = Known[folder];
  if (!known) known = ReadDocumentSettings(folder ? FindProjectFile(*folder) : std::nullopt);
  return *known;
}

}  // namespace kestrine
