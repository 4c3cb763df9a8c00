/*
 * Gathers what a run checks files against into one heap object, and supplies the function that
 * turns names written in a baseline into the files they stand for.
 */
#include "settings/run_inputs.h"

#include <string_view>

#include "io/input_blocks.h"
#include "language_file_reader.h"
#include "settings/path_names.h"

namespace kestrine {

std::unique_ptr<TRunInputs> LoadRunInputs(const TLintOptions& options) {
  auto inputs = std::make_unique<TRunInputs>(TRunInputs{
      options.ReferencePath ? ReadReferenceList(*options.ReferencePath) : BuiltInReferenceList(),
      std::nullopt, std::nullopt, std::nullopt});
  // Texts and TextsWas are both built from Reference, so the initializer above has to fill it
  // first.
  if (options.TextsPath) inputs->Texts.emplace(*options.TextsPath, inputs->Reference);
  if (options.TextsWasPath) inputs->TextsWas.emplace(*options.TextsWasPath, inputs->Reference);
  if (options.BaselinePath) {
    const std::string& path = *options.BaselinePath;
    inputs->Accepted.emplace(path,
                             [&path](const TBlockSink& onBlock) { ReadFileBlocks(path, onBlock); });
  }
  return inputs;
}

TBaselineFileName EntryFileNaming(const std::optional<std::string>& baselinePath) {
  if (!baselinePath) return nullptr;
  // The folder is worked out once and held by value, so the function does not depend on
  // baselinePath afterwards. Without a baseline the caller gets null and must test for it.
  return [folder = RealFolderOf(*baselinePath)](std::string_view written) {
    const std::string file(written);
    return file == "-" ? file : WhereFileIs(PathFromFolder(folder, file));
  };
}

}  // namespace kestrine
