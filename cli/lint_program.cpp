#include "lint_program.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "exit_status.h"
#include "file_error.h"
#include "github_report.h"
#include "json_report.h"
#include "lint_check.h"
#include "pane_collector.h"
#include "pane_format.h"
#include "panes_report.h"
#include "reference_texts.h"
#include "template_report.h"
#include "text_report.h"

namespace kestrine {
namespace {

std::optional<TReferenceList> LoadReference(const TLintOptions& options, std::ostream& err) {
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

// The reference translation, when one is named; read before any file is
// checked, so that a reference that cannot be read ends the run at once.
bool LoadTexts(const TLintOptions& options, const TReferenceList& keys,
               std::optional<TReferenceTexts>& texts, std::ostream& err) {
  if (!options.TextsPath) return true;
  try {
    texts.emplace(*options.TextsPath, keys);
    return true;
  } catch (const TFileError& error) {
    WriteLintError(err, error.what());
  } catch (const TReferenceError& error) {
    WriteLintError(err, error.what());
  }
  return false;
}

}  // namespace

void WriteLintError(std::ostream& err, const std::string& message) {
  err << "kestrine-lint: " << ErrorBoxText(message) << '\n';
}

int RunLint(const TLintOptions& options, bool colour, std::ostream& out, std::ostream& err) {
  const std::optional<TReferenceList> reference = LoadReference(options, err);
  if (!reference) return ExitTrouble;
  std::optional<TReferenceTexts> texts;
  if (!LoadTexts(options, *reference, texts, err)) return ExitTrouble;
  const TReferenceTexts* textsGiven = texts ? &*texts : nullptr;

  const bool panes = options.Format == TOutputFormat::Panes;
  // The panes and the template have no room for notes.
  const bool withNotes = !panes && options.Format != TOutputFormat::Template;
  TLinter linter(*reference, withNotes, textsGiven);
  const TTextStyle textStyle{colour, options.Quiet, options.FailOn, textsGiven};
  TJsonReport json(out, *reference, options.Quiet, options.FailOn);
  int status = ExitClean;

  for (const std::string& path : options.Files) {
    const TLintInput input{path};
    try {
      TLintSummary summary;
      if (panes) {
        TPaneCollector collector;
        summary = linter.Check(input, collector);
        WritePanes(out, collector.Panes);
      } else if (options.Format == TOutputFormat::Json) {
        const auto report = json.FileReport(input.DisplayName());
        summary = linter.Check(input, *report);
      } else if (options.Format == TOutputFormat::Template) {
        TTemplateReport report(out, textsGiven);
        summary = linter.Check(input, report);
      } else if (options.Format == TOutputFormat::Github) {
        TGithubReport report(out, input.DisplayName(), input.IsStandardInput(), options.Quiet,
                             options.FailOn);
        summary = linter.Check(input, report);
      } else {
        TTextReport report(out, textStyle, input.DisplayName(), *reference);
        summary = linter.Check(input, report);
      }
      if (options.FailOn.Fails(summary)) status = std::max<int>(status, ExitFindings);
      out.flush();
    } catch (const TFileError& error) {
      // What was written for the file so far comes before its error.
      out.flush();
      WriteLintError(err, error.what());
      status = ExitTrouble;
    }
  }
  if (options.Format == TOutputFormat::Json) json.Finish();
  out.flush();
  if (!out) {
    WriteLintError(err, "Cannot write the standard output");
    return ExitTrouble;
  }
  return status;
}

}  // namespace kestrine
