/*
 * Turns messages and setup errors into lines for standard error, each form passing through the
 * first LintErrorLine, which adds the program's name and shows control characters.
 */
#include "lint/lint_errors.h"

#include "file_error.h"
#include "shown_text.h"

namespace kestrine {

std::string LintErrorLine(const std::string& message, bool withHelp) {
  // Only the message goes through ShowControls: the line feeds added after it must stay real.
  return "kestrine-lint: " + ShowControls(message) + "\n" + (withHelp ? kRunHelpLine : "");
}

std::string LintErrorLine(const TSetupError& error) {
  switch (error.Fault) {
    case TSetupFault::ProjectFile:
      return LintErrorLine(PlaceOf(error) + ": " + error.Reason);
    case TSetupFault::FileNotRead:
    case TSetupFault::InputRefused:
      return LintErrorLine(ErrorBoxText(error.Reason));
    case TSetupFault::TextsWasWithoutTextsFrom:
      return LintErrorLine("--texts-was needs --texts-from: the reference as it is now.", true);
    case TSetupFault::BaselineNotThereYet:
      return LintErrorLine("the baseline \"" + error.Path + "\" that " + error.NamedBy +
                           " names is not there yet; write it with --write-baseline=" + error.Path +
                           ".");
  }
  // Reached only by a fault value that no case above names.
  return LintErrorLine(error.Reason);
}

void WriteLintError(TOutputSink& err, const std::string& message) {
  err.Write(LintErrorLine(ErrorBoxText(message)));
}

}  // namespace kestrine
