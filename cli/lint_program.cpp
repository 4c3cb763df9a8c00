#include "lint_program.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "exit_status.h"
#include "file_error.h"
#include "github_report.h"
#include "json_report.h"
#include "lint_check.h"
#include "output_buffer.h"
#include "pane_format.h"
#include "panes_report.h"
#include "reference_texts.h"
#include "sarif_report.h"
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

// Where the reports go: most format into the buffer; the template and GitHub
// reports write to the stream under it.
struct TReportOutput {
  TOutputBuffer& Buffer;
  std::ostream& Stream;

  // Everything written so far handed to the system, so that an error message
  // comes after it; throws TOutputError when it cannot be.
  void Flush() {
    Buffer.Drain();
    errno = 0;
    Stream.flush();
    if (!Stream) throw WriteError("the standard output", errno);
  }
};

// The files of the options, each checked and reported in the chosen format.
int CheckFiles(const TLintOptions& options, const TReferenceList& reference,
               const TReferenceTexts* texts, bool colour, TReportOutput output, std::ostream& err) {
  TOutputBuffer& out = output.Buffer;
  // The panes and the template have no room for notes, and a summary does not
  // list them.
  const bool withNotes = options.Format != TOutputFormat::Panes &&
                         options.Format != TOutputFormat::Template &&
                         options.Format != TOutputFormat::Summary;
  TLinter linter(reference, withNotes, texts);
  const TTextStyle textStyle{colour, options.Quiet, options.FailOn, texts};
  TJsonReport json(out, reference, options.Quiet, options.FailOn, texts);
  std::optional<TSarifReport> sarif;
  if (options.Format == TOutputFormat::Sarif) sarif.emplace(out, options.Quiet, options.FailOn);
  int status = ExitClean;

  for (const std::string& path : options.Files) {
    const TLintInput input{path};
    try {
      TLintSummary summary;
      switch (options.Format) {
        case TOutputFormat::Panes: {
          TPanesReport report(out);
          summary = linter.Check(input, report);
          break;
        }
        case TOutputFormat::Json:
          summary = linter.Check(input, json.FileReport(input.DisplayName()));
          break;
        case TOutputFormat::Sarif:
          summary = linter.Check(input, sarif->FileReport(input));
          break;
        case TOutputFormat::Template: {
          TTemplateReport report(output.Stream, texts);
          summary = linter.Check(input, report);
          break;
        }
        case TOutputFormat::Github: {
          TGithubReport report(output.Stream, input.DisplayName(), input.IsStandardInput(),
                               options.Quiet, options.FailOn);
          summary = linter.Check(input, report);
          break;
        }
        case TOutputFormat::Summary: {
          TSummaryReport report(out, textStyle, input.DisplayName(), reference);
          summary = linter.Check(input, report);
          break;
        }
        case TOutputFormat::Text: {
          TTextReport report(out, textStyle, input.DisplayName(), reference);
          summary = linter.Check(input, report);
          break;
        }
      }
      if (options.FailOn.Fails(summary)) status = std::max<int>(status, ExitFindings);
      output.Flush();
    } catch (const TFileError& error) {
      if (options.Format == TOutputFormat::Json) json.Abandon();
      // What was written for the file so far comes before its error.
      output.Flush();
      WriteLintError(err, error.what());
      status = ExitTrouble;
      if (sarif) sarif->FileNotRead(input, ErrorBoxText(error.what()));
    }
  }
  if (options.Format == TOutputFormat::Json) json.Finish();
  if (sarif) sarif->Finish(status);
  output.Flush();
  return status;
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

  TStreamSink sink(out);
  TOutputBuffer buffer(sink);
  try {
    return CheckFiles(options, *reference, texts ? &*texts : nullptr, colour, {buffer, out}, err);
  } catch (const TOutputError& error) {
    // A report cut short must not pass for a whole one.
    WriteLintError(err, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
