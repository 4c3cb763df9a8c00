// kestrine-lint: the window's check of Kestrine language files, for scripts,
// pre-commit hooks and CI.
//
//   options -> reference keys, reference translation -> for each FILE: TLinter
//   (core's reader and sorting, plus notes and texts) -> the format's report
//   -> output buffer -> standard output sink -> exit status
//   or, with --lsp, the language server on standard input and output
#include "app/lint_entry.h"

#include <cstdlib>
#include <exception>
#include <memory>

#include "app/exit_status.h"
#include "app/lint_options.h"
#include "app/lint_program.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "io/standard_input.h"
#include "io/terminal.h"
#include "lsp/language_server.h"

namespace kestrine {
namespace {

int RunCommandLine(const std::vector<std::string>& arguments, TOutputSink& outSink,
                   TOutputBuffer& out, TOutputSink& err) {
  const TParsedOptions parsed = ParseLintOptions(arguments);
  if (parsed.LanguageServer) {
    return RunLanguageServer(ReadStandardInput, outSink, err, LintVersion());
  }
  if (!parsed.Options) {
    out.Append(parsed.Output);
    out.Drain();
    if (!parsed.Error.empty()) err.Write(parsed.Error);
    return parsed.ExitStatus;
  }
  const char* noColour = std::getenv("NO_COLOR");
  const bool colour = !parsed.Options->NoColor && (noColour == nullptr || *noColour == '\0') &&
                      StandardOutputIsTerminal();
  return RunLint(*parsed.Options, colour, out, err);
}

}  // namespace

int LintMain(const std::vector<std::string>& arguments) {
  const std::unique_ptr<TOutputSink> outSink = StandardSink(TStandardStream::Output);
  const std::unique_ptr<TOutputSink> errSink = StandardSink(TStandardStream::Error);
  TOutputBuffer out(*outSink);
  try {
    return RunCommandLine(arguments, *outSink, out, *errSink);
  } catch (const std::exception& error) {
    // Help that cannot be written, or what no file's check foresaw.
    WriteLintError(*errSink, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
