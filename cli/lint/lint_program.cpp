#include "lint/lint_program.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "check/baseline.h"
#include "check/lint_check.h"
#include "file_error.h"
#include "io/output_error.h"
#include "io/replaced_file.h"
#include "io/terminal.h"
#include "lint/command_line.h"
#include "lint/exit_status.h"
#include "lint/file_rewrites.h"
#include "lint/lint_errors.h"
#include "lint/run_guards.h"
#include "lint/write_options.h"
#include "report/output_formats.h"
#include "setup/path_names.h"
#include "setup/run_setup.h"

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
                          std::to_string(gone.size()) + (gone.size() == 1 ? " file" : " files") +
                          " that " + (gone.size() == 1 ? "is" : "are") + " not there, such as \"" +
                          gone.front() +
                          "\"; it names files from its own folder: if it was written "
                          "elsewhere, write it again.");
}

// What the project file says that the run cannot use, once a run, with its
// line, as the files patterns that name no file are.
void WriteSetupWarnings(const TRunSetup& setup, TOutputSink& err) {
  for (const TSetupWarning& warning : SetupWarnings(setup)) {
    err.Write(LintErrorLine(warning.ProjectFile + ":" + std::to_string(warning.Line) + ": " +
                            warning.Reason));
  }
}

// The files of the settings, each checked and told to the report. Everything
// written for a file is handed to the system before the next one, so that an
// error message comes after it.
int CheckFiles(TRunSetup& setup, TReport& report, TOutputBuffer& out, TOutputSink& err) {
  const TLintSettings& settings = setup.Settings;
  TBaselineRun* baseline = setup.Baseline ? &*setup.Baseline : nullptr;
  setup.Linter->UseBaseline(baseline);
  int status = ExitClean;
  report.StartRun();
  for (const std::string& path : settings.Files) {
    const TLintInput input{path};
    try {
      report.StartFile(input);
      if (baseline) {
        baseline->StartFile(WhereFileIs(path),
                            settings.WriteBaselinePath
                                ? BaselineNameOf(path, *settings.WriteBaselinePath)
                                : std::string());
      }
      const TLintSummary summary = setup.Linter->Check(input, report);
      if (settings.FailOn.Fails(summary)) status = std::max<int>(status, ExitFindings);
      out.Drain();
    } catch (const TFileError& error) {
      report.FileNotRead(input, ErrorBoxText(error.what()));
      // What was written for the file so far comes before its error.
      out.Drain();
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  if (settings.BaselinePath) WriteFilesNotThere(*settings.BaselinePath, *baseline, err);
  if (settings.WriteBaselinePath) {
    // The accepted findings of a file that could not be read would be lost.
    if (status == ExitTrouble) {
      WriteLintError(err, "the baseline \"" + *settings.WriteBaselinePath +
                              "\" is left as it was: not every file could be read.");
    } else {
      try {
        WriteWholeFile(*settings.WriteBaselinePath, FormatBaseline(baseline->Recorded()));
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

// What the reports are told of the run.
TReportSettings ReportSettingsOf(const TRunSetup& setup, bool colour) {
  const TLintSettings& settings = setup.Settings;
  const TRunInputs& inputs = *setup.Inputs;
  TReportSettings reportSettings(inputs.Reference);
  reportSettings.Texts = inputs.Texts ? &*inputs.Texts : nullptr;
  reportSettings.TextsWas = inputs.TextsWas ? &*inputs.TextsWas : nullptr;
  reportSettings.Baseline = settings.BaselinePath.has_value();
  reportSettings.ShowAccepted = settings.ShowAccepted;
  reportSettings.Budgets = settings.Widths && !settings.Widths->Rows.empty();
  reportSettings.FailOn = settings.FailOn;
  reportSettings.Colour = colour;
  reportSettings.Quiet = settings.Quiet;
  reportSettings.Version = LintVersion();
  reportSettings.VersionLine = LintVersionLine();
  return reportSettings;
}

}  // namespace

int RunLint(const TLintSettings& settings, bool colour, TOutputBuffer& out, TOutputSink& err) {
  if (const std::optional<std::string> refusal = RunRefusal(settings)) {
    WriteLintError(err, *refusal);
    return ExitTrouble;
  }
  TRunSetup setup = SetUpRun(settings);
  if (setup.Error) {
    err.Write(LintErrorLine(*setup.Error));
    return ExitTrouble;
  }
  WriteSetupWarnings(setup, err);
  int rewritten = ExitClean;
  for (const TWriteOption& option : WriteOptions) {
    if (!option.Asked(settings)) continue;
    try {
      rewritten = std::max(rewritten, RewriteFiles(setup, option.Rewrite, out, err));
    } catch (const TOutputError& error) {
      WriteLintError(err, error.what());
      return ExitTrouble;
    }
  }
  if (settings.Diff && WriteOptionAsked(settings)) return rewritten;
  const TReportSettings reportSettings = ReportSettingsOf(setup, colour);
  try {
    const std::unique_ptr<TReport> report = MakeReport(settings.Format, out, reportSettings);
    return std::max(rewritten, CheckFiles(setup, *report, out, err));
  } catch (const TOutputError& error) {
    // A report cut short must not pass for a whole one.
    WriteLintError(err, error.what());
    return ExitTrouble;
  }
}

int RunCommandLine(const TParsedCommandLine& parsed, TOutputBuffer& out, TOutputSink& err) {
  if (!parsed.Settings) {
    out.Append(parsed.Output);
    out.Drain();
    if (!parsed.Error.empty()) err.Write(parsed.Error);
    return parsed.ExitStatus;
  }
  const char* noColour = std::getenv("NO_COLOR");
  const bool colour = !parsed.Settings->NoColor && (noColour == nullptr || *noColour == '\0') &&
                      StandardOutputIsTerminal();
  return RunLint(*parsed.Settings, colour, out, err);
}

}  // namespace kestrine
