// kestrine-lint: the window's check of Kestrine language files, for scripts,
// pre-commit hooks and CI; or, with --lsp, for an editor. The command line
// says which way in:
//
//   command line -> settings in force -> the run's setup -> for each FILE:
//   TLinter (core's reader and sorting, plus notes and texts) -> the format's
//   report -> output buffer -> standard output sink -> exit status
//   or, with --lsp, the language server on standard input and output, a
//   setup for each document's folder
#include "main/lint_entry.h"

#include <exception>
#include <memory>

#include "io/closed_pipes.h"
#include "io/output_buffer.h"
#include "io/output_sink.h"
#include "io/standard_input.h"
#include "lint/command_line.h"
#include "lint/exit_status.h"
#include "lint/lint_errors.h"
#include "lint/lint_program.h"
#include "lsp/language_server.h"

namespace kestrine {
namespace {

int RunWayIn(const std::vector<std::string>& arguments, TOutputSink& outSink, TOutputBuffer& out,
             TOutputSink& err) {
  const TParsedCommandLine parsed = ParseCommandLine(arguments);
  if (parsed.LanguageServer) {
    // A client that has gone ends the server with the protocol's status, not
    // by a signal.
    FailWritesToClosedPipes();
    return RunLanguageServer(ReadStandardInput, outSink, err, LintVersion());
  }
  return RunCommandLine(parsed, out, err);
}

}  // namespace

int LintMain(const std::vector<std::string>& arguments) {
  const std::unique_ptr<TOutputSink> outSink = StandardSink(TStandardStream::Output);
  const std::unique_ptr<TOutputSink> errSink = StandardSink(TStandardStream::Error);
  TOutputBuffer out(*outSink);
  try {
    return RunWayIn(arguments, *outSink, out, *errSink);
  } catch (const std::exception& error) {
    // Help that cannot be written, or what no file's check foresaw.
    WriteLintError(*errSink, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
