#include "lint_options.h"

#include <CLI/CLI.hpp>

#include "captions.h"
#include "exit_status.h"

namespace kestrine {
namespace {

constexpr const char* kProgramName = "kestrine-lint";

constexpr const char* kFooter = R"(FILE "-" reads standard input to its end.

Formats:
  text   PATH:LINE: kind: message, in file order, then missing keys and one
         summary line per file. Kinds: ignored, duplicate, missing, note.
         Notes explain what the window shows without a word (look-alike keys,
         byte-order mark, line ends, bytes that are not UTF-8, characters that
         Shift-JIS cannot show, dropped control bytes); they never fail.
  panes  exactly the five panes of the window for one FILE.
  json   {"files": [{"path", "panes", "findings", "summary"}]}.

Exit status: 0 nothing fails, 1 a file has findings of the --fail-on kinds,
2 a file cannot be read or the arguments are wrong. The worst file wins.
Colour only on a terminal; --no-color or the NO_COLOR variable turn it off.)";

}  // namespace

bool TFailOn::Fails(TFindingKind kind) const {
  switch (kind) {
    case TFindingKind::Missing:
      return Missing;
    case TFindingKind::Ignored:
      return Ignored;
    case TFindingKind::Duplicate:
      return Duplicate;
    case TFindingKind::Note:
      return false;
  }
  return false;
}

bool TFailOn::Fails(const TLintSummary& summary) const {
  return (Missing && summary.Missing > 0) || (Ignored && summary.Ignored > 0) ||
         (Duplicate && summary.Duplicate > 0);
}

std::string LintVersionLine() {
  return std::string(kProgramName) + " " + KESTRINE_LINT_VERSION + " (" + ProgramTitle + ")";
}

TParsedOptions ParseLintOptions(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err) {
  CLI::App app(
      "Checks Kestrine language files (messages.*) against the reference keys, as the "
      "window does, for scripts, hooks and CI.",
      kProgramName);
  app.footer(kFooter);
  app.set_version_flag("-V,--version", LintVersionLine(), "Print the version and exit");

  TLintOptions options;
  std::string format = "text";
  std::vector<std::string> failOn;
  std::string reference;
  app.add_option("FILE", options.Files, "Language files to check")->required();
  app.add_option("--format", format, "Output: text, panes or json (default text)")
      ->check(CLI::IsMember({"text", "panes", "json"}));
  app.add_option("--reference", reference,
                 "Take the reference keys from this language file instead of the built-in list")
      ->type_name("FILE");
  app.add_option(
         "--fail-on", failOn,
         "Kinds that set exit status 1, comma-separated (default missing,ignored,duplicate)")
      ->delimiter(',')
      ->check(CLI::IsMember({"missing", "ignored", "duplicate"}))
      ->type_name("KINDS");
  app.add_flag("-q,--quiet", options.Quiet, "Print only what fails: no notes, no summary");
  app.add_flag("--no-color", options.NoColor, "Never colour the output");

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return {std::nullopt, ExitClean};
  } catch (const CLI::CallForVersion& version) {
    out << version.what() << '\n';
    return {std::nullopt, ExitClean};
  } catch (const CLI::ParseError& error) {
    err << kProgramName << ": " << error.what() << "\nRun '" << kProgramName
        << " --help' for the options.\n";
    return {std::nullopt, ExitTrouble};
  }

  options.Format = format == "panes"  ? TOutputFormat::Panes
                   : format == "json" ? TOutputFormat::Json
                                      : TOutputFormat::Text;
  if (options.Format == TOutputFormat::Panes && options.Files.size() != 1) {
    err << kProgramName << ": --format=panes takes one FILE only, not " << options.Files.size()
        << ".\n";
    return {std::nullopt, ExitTrouble};
  }
  if (!failOn.empty()) {
    options.FailOn = {false, false, false};
    for (const std::string& kind : failOn) {
      if (kind == "missing") options.FailOn.Missing = true;
      if (kind == "ignored") options.FailOn.Ignored = true;
      if (kind == "duplicate") options.FailOn.Duplicate = true;
    }
  }
  if (app.count("--reference") > 0) options.ReferencePath = reference;
  return {std::move(options), ExitClean};
}

}  // namespace kestrine
