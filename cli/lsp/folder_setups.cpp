/*
 * Keeps one run setup for each folder and turns a setup's error into a message with a place. For
 * makes a setup the first time its folder is asked for and hands out the same one until Forget
 * empties the map, which ends every reference given out before. ProblemOf chooses the words by the
 * kind of fault; for a fault in the project file it goes through UnitsBefore, which reads that
 * file again to turn a column in characters into the client's units.
 */
#include "lsp/folder_setups.h"

#include <algorithm>

#include "file_error.h"
#include "language_file_reader.h"
#include "setup/project_file.h"
#include "utf8_character.h"

namespace kestrine {

TRunSetup& TSetupsByFolder::For(const std::optional<std::string>& folder) {
  // A new folder gets an empty pointer here, so a setup that throws leaves an entry that the next
  // call fills. No folder is a key of its own.
  std::unique_ptr<TRunSetup>& known = Known[folder];
  if (!known) {
    known = std::make_unique<TRunSetup>(
        SetUpFromProjectFile(folder ? FindProjectFile(*folder) : std::nullopt));
  }
  return *known;
}

namespace {

// The units before the column (from 1, in characters) on a line (from 1) of
// the file: where the client places it. 0 when the file cannot be read.
std::int64_t UnitsBefore(const std::string& path, std::int64_t line, std::int64_t column,
                         TPositionEncoding encoding) {
  std::string bytes;
  try {
    ReadFileBlocks(path, [&bytes](const char* block, std::size_t count) {
      // The size is tested before the block is added, so bytes can pass the limit by part of one
      // block; later blocks are dropped.
      if (bytes.size() <= kLargestProjectFile) bytes.append(block, count);
    });
  } catch (const TFileError&) {
    return 0;
  }
  std::size_t start = 0;
  for (std::int64_t row = 1; row < line && start != std::string::npos; ++row) {
    start = bytes.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return 0;
  std::size_t at = start;
  // Stops at the row's end, so a column past it counts the whole row. Column 4 steps over three
  // characters: "é=x" is 4 bytes but 3 units in UTF-16.
  for (std::int64_t k = 1; k < column && at < bytes.size() && bytes[at] != '\n'; ++k) {
    const auto character = Utf8CharacterAt(bytes, at);
    // A byte that begins no readable character counts as one, so the walk still moves on.
    at += character ? character->Length : 1;
  }
  return UnitsOf(std::string_view(bytes).substr(start, at - start), encoding);
}

}  // namespace

TSetupProblem ProblemOf(const TSetupError& error, TPositionEncoding encoding) {
  switch (error.Fault) {
    case TSetupFault::ProjectFile:
      // A fault of the whole file goes on its first row.
      return {PlaceOf(error) + ": " + error.Reason, error.Path,
              std::max<std::int64_t>(error.Line, 1),
              error.Line > 0 && error.Column > 0
                  ? 1 + UnitsBefore(error.Path, error.Line, error.Column, encoding)
                  : 0};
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
