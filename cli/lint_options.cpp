/*
 * Turns the argument vector into the options of a run, or into an exit status when there is
 * nothing to run. The parser fills local variables; after it, the words among them become enum
 * values, flags and paths, and the rule that spans two options is checked. Help and version go to
 * out, errors to err. The two Fails methods apply the chosen kinds, one to a single finding, one
 * to a file's counts.
 */
#include "lint_options.h"

#include <CLI/CLI.hpp>

#include "captions.h"
#include "exit_status.h"

namespace kestrine {
namespace {

constexpr const char* kProgramName = "kestrine-lint";

// Shown by --help. A new format needs its word in the --format check, a branch in the chain after
// parsing and its lines here; a word that passes the check without a branch would run as text.
constexpr const char* kFooter = R"(FILE "-" reads standard input to its end.

The key list and the reference translation are independent: --reference
replaces the built-in key list with the keys of a language file, and
--texts-from names a complete translation (say messages.eng) whose texts the
conformed keys' texts are held against; either can be given without the other.

Formats:
  text      PATH:LINE: kind: message, in file order, then missing keys and
            one summary line per file. Kinds: ignored, duplicate, missing,
            note, and with --texts-from: empty (the text is empty, the
            reference's is not), placeholders (printf conversions differ in
            number, order or type), edges (leading or trailing blanks differ),
            untranslated (the reference's text unchanged; a note). Notes
            explain what the window shows without a word (look-alike keys,
            byte-order mark, line ends, bytes that are not UTF-8, characters
            that Shift-JIS cannot show, dropped control bytes).
  panes     exactly the five panes of the window for one FILE.
  json      {"files": [{"findings", "panes", "path", "summary"}]}.
  summary   only the summary line of each file: its counts and how many of
            the reference keys it gives.
  template  for one FILE, each missing key in key-list order as KEY= and the
            --texts-from text (or nothing), CR LF, UTF-8: append it to the
            file (>> FILE) to give every key. The file itself is never written.
  github    GitHub Actions workflow commands: ::error for the --fail-on
            kinds, ::warning for the others, ::notice for notes.
  sarif     one SARIF 2.1.0 log for all files: a rule per kind, a result per
            finding with the file's URI and line; level error for the
            --fail-on kinds, warning for the others, note for notes.

Exit status: 0 nothing fails, 1 a file has findings of the --fail-on kinds,
2 a file cannot be read or the arguments are wrong. The worst file wins.
Colour only on a terminal; --no-color or the NO_COLOR variable turn it off.)";

}  // namespace

// Without a default, the switch lets a compiler warn of a kind that has no case; the return after
// it covers a value outside the enumerators. Keep it in step with the overload on counts.
bool TFailOn::Fails(TFindingKind kind) const {
  switch (kind) {
    case TFindingKind::Missing:
      return Missing;
    case TFindingKind::Ignored:
      return Ignored;
    case TFindingKind::Duplicate:
      return Duplicate;
    // Notes have no flag in --fail-on, so they cannot set the exit status.
    case TFindingKind::Note:
      return false;
    case TFindingKind::Empty:
      return Empty;
    case TFindingKind::Placeholders:
      return Placeholders;
    case TFindingKind::Edges:
      return Edges;
    case TFindingKind::Untranslated:
      return Untranslated;
  }
  return false;
}

// A kind must be both chosen and found: with Missing alone chosen, 0 missing and 5 ignored do not
// fail, 1 missing does.
bool TFailOn::Fails(const TLintSummary& summary) const {
  return (Missing && summary.Missing > 0) || (Ignored && summary.Ignored > 0) ||
         (Duplicate && summary.Duplicate > 0) || (Empty && summary.Empty > 0) ||
         (Placeholders && summary.Placeholders > 0) || (Edges && summary.Edges > 0) ||
         (Untranslated && summary.Untranslated > 0);
}

std::string LintVersionLine() {
  return std::string(kProgramName) + " " + KESTRINE_LINT_VERSION + " (" + ProgramTitle + ")";
}

// Either Options is set and the run goes on, or it is empty, the text is already written and
// ExitStatus is what to return. The first argument is the program's own name, which the parser
// skips.
TParsedOptions ParseLintOptions(int argc, const char* const* argv, std::ostream& out,
                                std::ostream& err) {
  CLI::App app(
      "Checks Kestrine language files (messages.*) against the reference keys, as the "
      "window does, for scripts, hooks and CI.",
      kProgramName);
  app.footer(kFooter);
  app.set_version_flag("-V,--version", LintVersionLine(), "Print the version and exit");
  // On Windows the parser would take "/dir/messages.eng" for an option "/dir"
  // and lose the file; options begin with "-" there as here.
  app.allow_windows_style_options(false);

  // The parser holds references to these variables and writes into them during parse, so they have
  // to live until that call is over.
  TLintOptions options;
  std::string format = "text";
  std::vector<std::string> failOn;
  std::string reference;
  std::string texts;
  app.add_option("FILE", options.Files, "Language files to check")->required();
  app.add_option("--format", format,
                 "Output: text, panes, json, summary, template, github or sarif (default text)")
      ->check(CLI::IsMember({"text", "panes", "json", "summary", "template", "github", "sarif"}));
  app.add_option("--reference", reference,
                 "Take the reference keys from this language file instead of the built-in list")
      ->type_name("FILE");
  app.add_option("--texts-from", texts,
                 "Hold each conformed key's text against this complete translation's text for "
                 "the key, and fill the template with its texts (independent of --reference)")
      ->type_name("FILE");
  // "missing,edges" arrives as two entries, and a second --fail-on adds its own to them; the check
  // sees each piece after the split.
  app.add_option("--fail-on", failOn,
                 "Kinds that set exit status 1, comma-separated, from missing, ignored, "
                 "duplicate, empty, placeholders, edges, untranslated (default "
                 "missing,ignored,duplicate)")
      ->delimiter(',')
      // One value per --fail-on, split at its commas: taking every value
      // that follows would swallow the FILEs after it.
      ->allow_extra_args(false)
      ->check(CLI::IsMember(
          {"missing", "ignored", "duplicate", "empty", "placeholders", "edges", "untranslated"}))
      ->type_name("KINDS");
  app.add_flag("-q,--quiet", options.Quiet, "Print only what fails: no notes, no summary");
  // One of three reasons for no colour: LintMain also looks at NO_COLOR and at whether the output
  // is a terminal.
  app.add_flag("--no-color", options.NoColor, "Never colour the output");

  // The help and version exceptions derive from ParseError, so their handlers come first; behind
  // it they would not be reached, and --help would end as an error.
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

  options.Format = format == "panes"      ? TOutputFormat::Panes
                   : format == "json"     ? TOutputFormat::Json
                   : format == "template" ? TOutputFormat::Template
                   : format == "github"   ? TOutputFormat::Github
                   : format == "sarif"    ? TOutputFormat::Sarif
                   : format == "summary"  ? TOutputFormat::Summary
                                          : TOutputFormat::Text;
  // This depends on two options together, so it waits until both are parsed: --format=panes with
  // two files is refused here with "not 2". FILE is required, so the count is not 0.
  const bool oneFile =
      options.Format == TOutputFormat::Panes || options.Format == TOutputFormat::Template;
  if (oneFile && options.Files.size() != 1) {
    err << kProgramName << ": --format=" << format << " takes one FILE only, not "
        << options.Files.size() << ".\n";
    return {std::nullopt, ExitTrouble};
  }
  if (!failOn.empty()) {
    // Kinds given replace the default ones instead of adding to them: --fail-on=empty leaves
    // missing, ignored and duplicate off.
    options.FailOn = {false, false, false};
    for (const std::string& kind : failOn) {
      if (kind == "missing") options.FailOn.Missing = true;
      if (kind == "ignored") options.FailOn.Ignored = true;
      if (kind == "duplicate") options.FailOn.Duplicate = true;
      if (kind == "empty") options.FailOn.Empty = true;
      if (kind == "placeholders") options.FailOn.Placeholders = true;
      if (kind == "edges") options.FailOn.Edges = true;
      if (kind == "untranslated") options.FailOn.Untranslated = true;
    }
  }
  // Copied only when the option was given, so that otherwise the path keeps its default.
  if (app.count("--reference") > 0) options.ReferencePath = reference;
  if (app.count("--texts-from") > 0) options.TextsPath = texts;
  // The status goes unused here: with Options set, LintMain returns what RunLint gives.
  return {std::move(options), ExitClean};
}

}  // namespace kestrine
