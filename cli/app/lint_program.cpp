#include "app/lint_program.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/exit_status.h"
#include "app/run_guards.h"
#include "check/baseline.h"
#include "check/lint_check.h"
#include "check/reference_list.h"
#include "check/reference_texts.h"
#include "file_error.h"
#include "io/output_error.h"
#include "io/replaced_file.h"
#include "language_file_reader.h"
#include "report/output_formats.h"
#include "settings/path_names.h"
#include "shown_text.h"

namespace kestrine {
namespace {

std::optional<TReferenceList> LoadReference(const TLintOptions& options, TOutputSink& err) {
  if (!options.ReferencePath) return BuiltInReferenceList();
  try {
    return ReadReferenceList(*options.ReferencePath);
  } catch (const TFileError& error) {
    WriteLintError(err, error.what());
  } catch (const TReferenceError& error) {
    WriteLintError(err, error.what());
  }
  return std::nullopt;
}

// A reference translation, when path names one; read before any file is
// checked, so that a reference that cannot be read ends the run at once.
bool LoadTexts(const std::optional<std::string>& path, const TReferenceList& keys,
               std::optional<TReferenceTexts>& texts, TOutputSink& err) {
  if (!path) return true;
  try {
    texts.emplace(*path, keys);
    return true;
  } catch (const TFileError& error) {
    WriteLintError(err, error.what());
  } catch (const TReferenceError& error) {
    WriteLintError(err, error.what());
  }
  return false;
}

// An entry's file, written from the baseline's folder, named as the run names
// the files it checks.
TBaselineFileName EntryFileNaming(const std::optional<std::string>& baselinePath) {
  if (!baselinePath) return nullptr;
  return [folder = RealFolderOf(*baselinePath)](std::string_view written) {
    const std::string file(written);
    return file == "-" ? file : WhereFileIs(PathFromFolder(folder, file));
  };
}

// The accepted findings of the baseline the options name, if any; read before
// any file is checked.
bool LoadBaseline(const TLintOptions& options, std::optional<TBaselineRun>& baseline,
                  TOutputSink& err) {
  if (!options.BaselinePath && !options.WriteBaselinePath) return true;
  std::optional<TBaseline> accepted;
  if (options.BaselinePath) {
    try {
      const std::string& path = *options.BaselinePath;
      accepted.emplace(path, [&path](const TBlockSink& onBlock) { ReadFileBlocks(path, onBlock); });
    } catch (const TFileError& error) {
      WriteLintError(err, error.what());
      return false;
    } catch (const TBaselineError& error) {
      WriteLintError(err, error.what());
      return false;
    }
  }
  baseline.emplace(std::move(accepted), options.WriteBaselinePath.has_value(),
                   EntryFileNaming(options.BaselinePath));
  return true;
}

// A baseline names its files from its own folder. One written elsewhere, or
// naming files that have gone, accepts nothing for them: say so, once.
void WriteFilesNotThere(const std::string& path, const TBaselineRun& baseline, TOutputSink& err) {
  std::vector<std::string> gone;
  for (const std::string& name : baseline.FilesNotStarted()) {
    std::error_code error;
    if (name != "-" && !std::filesystem::exists(std::filesystem::u8path(name), error)) {
      gone.push_back(name);
    }
  }
  if (gone.empty()) return;
  WriteLintError(err, "note: the baseline \"" + path + "\" has entries for " +
                          std::to_string(gone.size()) +
                          (gone.size() == 1 ? " file" : " files") + " that " +
                          (gone.size() == 1 ? "is" : "are") + " not there, such as \"" +
                          gone.front() +
                          "\"; it names files from its own folder: if it was written "
                          "elsewhere, write it again.");
}

// Writes the findings recorded, each file named from the baseline's folder.
void WriteBaseline(const std::string& path, std::vector<TBaselineFinding> findings) {
  const std::string folder = RealFolderOf(path);
  for (TBaselineFinding& finding : findings) finding.File = NameFromFolder(finding.File, folder);
  WriteWholeFile(path, FormatBaseline(findings));
}

// The files of the options, each checked and told to the report. Everything
// written for a file is handed to the system before the next one, so that an
// error message comes after it.
int CheckFiles(const TLintOptions& options, const TReferenceList& reference,
               const TReportSettings& settings, TBaselineRun* baseline, TReport& report,
               TOutputBuffer& out, TOutputSink& err) {
  TLinter linter(reference, settings.Texts, settings.TextsWas);
  linter.UseBaseline(baseline);
  int status = ExitClean;
  report.StartRun();
  for (const std::string& path : options.Files) {
    const TLintInput input{path};
    try {
      report.StartFile(input);
      if (baseline) baseline->StartFile(WhereFileIs(path));
      const TLintSummary summary = linter.Check(input, report);
      if (options.FailOn.Fails(summary)) status = std::max<int>(status, ExitFindings);
      out.Drain();
    } catch (const TFileError& error) {
      report.FileNotRead(input, ErrorBoxText(error.what()));
      // What was written for the file so far comes before its error.
      out.Drain();
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  if (options.BaselinePath) WriteFilesNotThere(*options.BaselinePath, *baseline, err);
  if (options.WriteBaselinePath) {
    // The accepted findings of a file that could not be read would be lost.
    if (status == ExitTrouble) {
      WriteLintError(err, "the baseline \"" + *options.WriteBaselinePath +
                              "\" is left as it was: not every file could be read.");
    } else {
      try {
        WriteBaseline(*options.WriteBaselinePath, baseline->Recorded());
      } catch (const TOutputError& error) {
        WriteLintError(err, error.what());
        status = ExitTrouble;
      }
    }
  }
  report.EndRun(status);
  out.Drain();
  return status;
}

}  // namespace

// A path's control characters show as symbols, as in the text report: raw, a
// line break in a file name would start a line of its own, which a CI runner
// could take for a command.
void WriteLintError(TOutputSink& err, const std::string& message) {
  err.Write("kestrine-lint: " + ShowControls(ErrorBoxText(message)) + '\n');
}

int RunLint(const TLintOptions& options, bool colour, TOutputBuffer& out, TOutputSink& err) {
  if (const std::optional<std::string> refusal = RunRefusal(options)) {
    WriteLintError(err, *refusal);
    return ExitTrouble;
  }
  const std::optional<TReferenceList> reference = LoadReference(options, err);
  if (!reference) return ExitTrouble;
  std::optional<TReferenceTexts> texts, textsWas;
  if (!LoadTexts(options.TextsPath, *reference, texts, err) ||
      !LoadTexts(options.TextsWasPath, *reference, textsWas, err)) {
    return ExitTrouble;
  }

  TReportSettings settings(*reference);
  settings.Texts = texts ? &*texts : nullptr;
  settings.TextsWas = textsWas ? &*textsWas : nullptr;
  std::optional<TBaselineRun> baseline;
  if (!LoadBaseline(options, baseline, err)) return ExitTrouble;
  settings.Baseline = options.BaselinePath.has_value();
  settings.ShowAccepted = options.ShowAccepted;
  settings.FailOn = options.FailOn;
  settings.Colour = colour;
  settings.Quiet = options.Quiet;
  settings.Version = LintVersion();
  settings.VersionLine = LintVersionLine();
  try {
    const std::unique_ptr<TReport> report = MakeReport(options.Format, out, settings);
    return CheckFiles(options, *reference, settings, baseline ? &*baseline : nullptr, *report, out,
                      err);
  } catch (const TOutputError& error) {
    // A report cut short must not pass for a whole one.
    WriteLintError(err, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
