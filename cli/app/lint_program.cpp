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
#include "settings/run_inputs.h"
#include "shown_text.h"

namespace kestrine {
namespace {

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
  std::unique_ptr<TRunInputs> inputs;
  try {
    inputs = LoadRunInputs(options);
  } catch (const TFileError& error) {
    WriteLintError(err, error.what());
  } catch (const TReferenceError& error) {
    WriteLintError(err, error.what());
  } catch (const TBaselineError& error) {
    WriteLintError(err, error.what());
  }
  if (!inputs) return ExitTrouble;

  TReportSettings settings(inputs->Reference);
  settings.Texts = inputs->Texts ? &*inputs->Texts : nullptr;
  settings.TextsWas = inputs->TextsWas ? &*inputs->TextsWas : nullptr;
  std::optional<TBaselineRun> baseline;
  if (options.BaselinePath || options.WriteBaselinePath) {
    baseline.emplace(std::move(inputs->Accepted), options.WriteBaselinePath.has_value(),
                     EntryFileNaming(options.BaselinePath));
  }
  settings.Baseline = options.BaselinePath.has_value();
  settings.ShowAccepted = options.ShowAccepted;
  settings.FailOn = options.FailOn;
  settings.Colour = colour;
  settings.Quiet = options.Quiet;
  settings.Version = LintVersion();
  settings.VersionLine = LintVersionLine();
  try {
    const std::unique_ptr<TReport> report = MakeReport(options.Format, out, settings);
    return CheckFiles(options, inputs->Reference, settings, baseline ? &*baseline : nullptr,
                      *report, out, err);
  } catch (const TOutputError& error) {
    // A report cut short must not pass for a whole one.
    WriteLintError(err, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
