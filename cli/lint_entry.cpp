// kestrine-lint: the window's check of Kestrine language files, for scripts,
// pre-commit hooks and CI.
//
//   options -> reference keys, reference translation -> for each FILE: TLinter
//   (core's reader and sorting, plus notes and texts) -> text, json, panes,
//   template or github report -> output sink -> exit status
#include "lint_entry.h"

#include <cstdlib>
#include <exception>
#include <ostream>

#include "exit_status.h"
#include "lint_options.h"
#include "lint_program.h"
#include "output_sink.h"
#include "sink_stream_buffer.h"
#include "terminal.h"

namespace kestrine {

int LintMain(const std::vector<std::string>& arguments) {
  const std::unique_ptr<TOutputSink> outSink = StandardSink(TStandardStream::Output);
  const std::unique_ptr<TOutputSink> errSink = StandardSink(TStandardStream::Error);
  TSinkStreamBuffer outBuffer(*outSink);
  TSinkStreamBuffer errBuffer(*errSink);
  std::ostream out(&outBuffer);
  std::ostream err(&errBuffer);
  // An error shows at once, between the reports of the files around it.
  err << std::unitbuf;

  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  try {
    const TParsedOptions parsed =
        ParseLintOptions(static_cast<int>(arguments.size()), argv.data(), out, err);
    if (!parsed.Options) {
      out.flush();
      return parsed.ExitStatus;
    }
    const char* noColour = std::getenv("NO_COLOR");
    const bool colour = !parsed.Options->NoColor && (noColour == nullptr || *noColour == '\0') &&
                        StandardOutputIsTerminal();
    return RunLint(*parsed.Options, colour, out, err);
  } catch (const std::exception& error) {
    out.flush();
    WriteLintError(err, error.what());
    return ExitTrouble;
  }
}

}  // namespace kestrine
