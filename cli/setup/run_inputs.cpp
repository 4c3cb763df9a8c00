/*
 * Opens what the settings name, turning the exceptions the readers throw into a TSetupError value
 * for the caller. One variable holds the path being read and the error copies it, so it must be
 * set before each read starts. The result is built in place behind a pointer, and both
 * translations are read against the key list already in it.
 */
#include "setup/run_inputs.h"

#include <string_view>

#include "file_error.h"
#include "io/input_blocks.h"
#include "io/output_error.h"
#include "language_file_reader.h"
#include "setup/path_names.h"

namespace kestrine {

std::variant<std::unique_ptr<TRunInputs>, TSetupError> LoadRunInputs(
    const TLintSettings& settings) {
  // The file being read, which a fault is of.
  std::string reading = settings.ReferencePath.value_or("");
  // Captures by reference, so the error names the file held when the exception arrives, not the
  // one held here.
  const auto fault = [&reading](TSetupFault kind, const char* reason) {
    return TSetupError{kind, reading, 0, 0, reason, {}};
  };
  try {
    auto inputs = std::make_unique<TRunInputs>(
        TRunInputs{settings.ReferencePath ? ReadReferenceList(reading) : BuiltInReferenceList(),
                   std::nullopt, std::nullopt, std::nullopt});
    if (settings.TextsPath) {
      reading = *settings.TextsPath;
      inputs->Texts.emplace(reading, inputs->Reference);
    }
    if (settings.TextsWasPath) {
      reading = *settings.TextsWasPath;
      inputs->TextsWas.emplace(reading, inputs->Reference);
    }
    if (settings.BaselinePath) {
      reading = *settings.BaselinePath;
      const std::string& path = reading;
      inputs->Accepted.emplace(
          path, [&path](const TBlockSink& onBlock) { ReadFileBlocks(path, onBlock); });
    }
    return inputs;
  } catch (const TFileError& error) {
    return fault(TSetupFault::FileNotRead, error.what());
  } catch (const TOutputError& error) {
    // The temporary file that a long line waits in.
    return fault(TSetupFault::FileNotRead, error.what());
  } catch (const TReferenceError& error) {
    return fault(TSetupFault::InputRefused, error.what());
  } catch (const TBaselineError& error) {
    return fault(TSetupFault::InputRefused, error.what());
  }
}

TBaselineFileName EntryFileNaming(const std::optional<std::string>& baselinePath) {
  if (!baselinePath) return nullptr;
  // The folder is worked out once and kept by value, so the function can outlive baselinePath. A
  // written "-" stays as it is instead of being joined to the folder.
  return [folder = RealFolderOf(*baselinePath)](std::string_view written) {
    const std::string file(written);
    return file == "-" ? file : WhereFileIs(PathFromFolder(folder, file));
  };
}

}  // namespace kestrine
