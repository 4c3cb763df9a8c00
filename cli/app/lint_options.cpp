#include "app/lint_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>

#include "app/exit_status.h"
#include "app/project_file.h"
#include "captions.h"
#include "file_error.h"
#include "shown_text.h"

namespace kestrine {
namespace {

constexpr const char* kProgramName = "kestrine-lint";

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
            number, order or type; %2$s may reorder), edges (leading or
            trailing blanks differ), untranslated (the reference's text
            unchanged; a note), and with --texts-was too: stale (the
            reference's text changed since; a warning). Notes explain what the window shows without
            a word (look-alike keys, byte-order mark, line ends, bytes that
            are not UTF-8, characters that Shift-JIS cannot show, dropped
            control bytes).
  panes     exactly the five panes of the window for one FILE.
  json      {"files": [{"findings", "panes", "path", "summary"}]}; a file
            that cannot be read has "error", the reason.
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
  html      one self-contained page for all files (no script, no network):
            a row per file with a bar of the keys it gives and its counts,
            then each file's findings.

Baseline: --write-baseline=FILE writes every finding of the checked files,
one a line (FILE, kind, key, a hash of the line's bytes; no line numbers), to
accept them; --baseline=FILE then counts the findings it lists apart, as
accepted, which never fail. Entries that match nothing any more are notes
("no longer found"). json marks accepted findings, sarif gives baselineState
and suppressions.

Exit status: 0 nothing fails, 1 a file has findings of the --fail-on kinds,
2 a file cannot be read or the arguments are wrong. The worst file wins.
Colour only on a terminal; --no-color or the NO_COLOR variable turn it off.)";

// The names of the rows that pass, in the table's order.
template <typename TRows, typename TTest>
std::vector<std::string> NamesOf(const TRows& rows, TTest passes) {
  std::vector<std::string> names;
  for (const auto& row : rows) {
    if (passes(row)) names.emplace_back(row.Name);
  }
  return names;
}

// The names one after another, the last two joined by lastSeparator.
std::string Joined(const std::vector<std::string>& names, const char* separator,
                   const char* lastSeparator) {
  std::string joined;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) joined += i + 1 == names.size() ? lastSeparator : separator;
    joined += names[i];
  }
  return joined;
}

constexpr const char* kRunHelp = "Run 'kestrine-lint --help' for the options.\n";

// The first argument that looked like an option and is none, named with how to
// give a file of that name.
std::optional<std::string> UnknownOption(const CLI::App& app) {
  for (const std::string& argument : app.remaining()) {
    if (argument == "--") continue;  // the end of the options, kept by the parser
    const std::string name = ShowControls(argument);
    return std::string(kProgramName) + ": unknown option \"" + name +
           "\"; a FILE whose name begins with \"-\" is given after \"--\" (-- " + name +
           ") or as ./" + name + ".\n" + kRunHelp;
  }
  return std::nullopt;
}

// A setting in force: its name, its value and where it comes from (empty:
// the default).
struct TSettingOrigin {
  std::string Name;
  std::string Value;
  std::string From;
};
using TSettingOrigins = std::vector<TSettingOrigin>;

// --print-config: "name = value  (from ...)", one setting a line.
std::string SettingsText(const TSettingOrigins& origins, const std::string& projectPath,
                         bool noConfig) {
  std::string text = "project file = ";
  text += noConfig              ? "(none: --no-config)"
          : projectPath.empty() ? "(none found)"
                                : ShowControls(projectPath);
  text += '\n';
  for (const TSettingOrigin& origin : origins) {
    text += origin.Name + " = " + (origin.Value.empty() ? "(none)" : ShowControls(origin.Value)) +
            "  (" + (origin.From.empty() ? "default" : "from " + ShowControls(origin.From)) + ")\n";
  }
  return text;
}

}  // namespace

std::string LintVersion() {
  return KESTRINE_LINT_VERSION;
}

std::string LintVersionLine() {
  return std::string(kProgramName) + " " + KESTRINE_LINT_VERSION + " (" + ProgramTitle + ")";
}

TParsedOptions ParseLintOptions(const std::vector<std::string>& arguments) {
  CLI::App app(
      "Checks Kestrine language files (messages.*) against the reference keys, as the "
      "window does, for scripts, hooks and CI.",
      kProgramName);
  app.footer(kFooter);
  app.set_version_flag("-V,--version", LintVersionLine(), "Print the version and exit");
  // On Windows the parser would take "/dir/messages.eng" for an option "/dir"
  // and lose the file; options begin with "-" there as here.
  app.allow_windows_style_options(false);

  TLintOptions options;
  const auto all = [](const auto&) { return true; };
  // Every kind with a count can fail a file; a note never does.
  const auto canFail = [](const TFindingKindRow& row) { return row.Counter != nullptr; };
  const std::vector<std::string> formats = NamesOf(OutputFormats, all);
  const std::vector<std::string> kinds = NamesOf(FindingKinds, canFail);
  const std::vector<std::string> defaultKinds =
      NamesOf(FindingKinds, [](const TFindingKindRow& row) { return row.FailsByDefault; });
  std::string format = "text";
  std::vector<std::string> failOn;
  std::string reference;
  std::string texts, textsWas, baseline, writeBaseline;
  app.add_option("FILE", options.Files,
                 "Language files to check (else the files of the project file)");
  // Unknown options are kept and named after the parse, so that a file name
  // that begins with "-" is not taken for a missing FILE.
  app.allow_extras();
  app.add_option("--format", format, "Output: " + Joined(formats, ", ", " or ") + " (default text)")
      ->check(CLI::IsMember(formats));
  app.add_option("--reference", reference,
                 "Take the reference keys from this language file instead of the built-in list")
      ->type_name("FILE");
  app.add_option("--texts-from", texts,
                 "Hold each conformed key's text against this complete translation's text for "
                 "the key, and fill the template with its texts (independent of --reference)")
      ->type_name("FILE");
  app.add_option("--texts-was", textsWas,
                 "The --texts-from translation as it was when the files were last brought up to "
                 "date: a conformed key whose reference text changed since is stale")
      ->type_name("FILE");
  app.add_option("--fail-on", failOn,
                 "Kinds that set exit status 1, comma-separated, from " +
                     Joined(kinds, ", ", ", ") + " (default " + Joined(defaultKinds, ",", ",") +
                     ")")
      ->delimiter(',')
      // One value per --fail-on, split at its commas: taking every value
      // that follows would swallow the FILEs after it.
      ->allow_extra_args(false)
      ->check(CLI::IsMember(kinds))
      ->type_name("KINDS");
  app.add_option("--baseline", baseline,
                 "Accept the findings this baseline lists: they never fail, are counted apart, and "
                 "text and github leave them out")
      ->type_name("FILE");
  app.add_option("--write-baseline", writeBaseline,
                 "Write every finding of the checked files to this baseline, replacing it whole")
      ->type_name("FILE");
  app.add_flag("--show-accepted", options.ShowAccepted,
               "Text and github show the findings the baseline accepts too");
  app.add_flag("-q,--quiet", options.Quiet, "Print only what fails: no notes, no summary");
  std::string config;
  bool noConfig = false, printConfig = false;
  app.add_option("--config", config,
                 "Take the settings this project file gives (default: kestrine-lint.toml here, "
                 "else in the nearest folder above, up to one that holds .git)")
      ->type_name("FILE");
  app.add_flag("--no-config", noConfig, "Read no project file");
  app.add_flag("--print-config", printConfig,
               "Print the settings in force and where each comes from, then exit");
  app.add_flag("--no-color", options.NoColor, "Never colour the output");

  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  TParsedOptions parsed;
  try {
    app.parse(static_cast<int>(arguments.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    parsed.Output = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    parsed.Output = std::string(version.what()) + '\n';
    return parsed;
  } catch (const CLI::ParseError& error) {
    parsed.Error = UnknownOption(app).value_or(std::string(kProgramName) + ": " +
                                               ShowControls(error.what()) + "\n" + kRunHelp);
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  }

  if (const std::optional<std::string> unknown = UnknownOption(app)) {
    parsed.Error = *unknown;
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  }
  // What the command line leaves unsaid, the project file may say.
  TSettingOrigins origins;
  std::optional<TProjectFile> project;
  if (!noConfig) {
    const std::optional<std::string> path =
        app.count("--config") > 0 ? std::optional<std::string>(config) : FindProjectFile();
    if (path) {
      try {
        project = ReadProjectFile(*path);
      } catch (const TProjectFileError& error) {
        parsed.Error = std::string(kProgramName) + ": " + ShowControls(error.what()) + "\n";
        parsed.ExitStatus = ExitTrouble;
        return parsed;
      } catch (const TFileError& error) {
        parsed.Error =
            std::string(kProgramName) + ": " + ShowControls(ErrorBoxText(error.what())) + "\n";
        parsed.ExitStatus = ExitTrouble;
        return parsed;
      }
    }
  }
  const auto fromProject = [&](const char* option, std::string& value,
                               const std::optional<std::string>& given, bool isPath) {
    if (app.count(option) > 0) return origins.push_back({option + 2, value, "command line"});
    if (!project || !given) return origins.push_back({option + 2, value, ""});
    value = isPath ? project->Folder + *given : *given;
    origins.push_back({option + 2, value, project->Path});
  };
  fromProject("--format", format, project ? project->Format : std::nullopt, false);
  fromProject("--reference", reference, project ? project->Reference : std::nullopt, true);
  fromProject("--texts-from", texts, project ? project->TextsFrom : std::nullopt, true);
  fromProject("--texts-was", textsWas, project ? project->TextsWas : std::nullopt, true);
  fromProject("--baseline", baseline, project ? project->Baseline : std::nullopt, true);
  if (failOn.empty() && project && project->FailOn) {
    failOn = *project->FailOn;
    origins.push_back({"fail-on", Joined(failOn, ",", ","), project->Path});
  } else {
    origins.push_back({"fail-on", Joined(failOn.empty() ? defaultKinds : failOn, ",", ","),
                       failOn.empty() ? "" : "command line"});
  }
  if (!options.Files.empty()) {
    origins.push_back({"files", Joined(options.Files, " ", " "), "command line"});
  } else if (project && project->Files) {
    options.Files = FilesMatching(*project);
    origins.push_back({"files", Joined(options.Files, " ", " "), project->Path});
  }
  if (printConfig) {
    parsed.Output = SettingsText(origins, project ? project->Path : std::string(), noConfig);
    return parsed;
  }
  if (options.Files.empty()) {
    parsed.Error = std::string(kProgramName) +
                   ": FILE is required, or files = [...] in kestrine-lint.toml.\n" + kRunHelp;
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  }
  options.Format = *OutputFormatNamed(format);
  if (OutputFormatRow(options.Format).OneFileOnly && options.Files.size() != 1) {
    parsed.Error = std::string(kProgramName) + ": --format=" + format +
                   " takes one FILE only, not " + std::to_string(options.Files.size()) + ".\n";
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  }
  // Standard input reads once: a second "-" would find it at its end and check
  // an empty file that is not there.
  if (std::count(options.Files.begin(), options.Files.end(), "-") > 1) {
    parsed.Error =
        std::string(kProgramName) + ": FILE \"-\" (standard input) can be given once only.\n";
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  }
  if (!failOn.empty()) {
    options.FailOn = TFailOn::None();
    for (const std::string& kind : failOn) options.FailOn.Add(*FindingKindNamed(kind));
  }
  // Given on the command line or by the project file.
  const auto isSet = [&origins](const char* name) {
    return std::any_of(origins.begin(), origins.end(), [name](const TSettingOrigin& origin) {
      return origin.Name == name && !origin.From.empty();
    });
  };
  if (isSet("reference")) options.ReferencePath = reference;
  if (isSet("texts-from")) options.TextsPath = texts;
  if (isSet("baseline")) options.BaselinePath = baseline;
  if (app.count("--write-baseline") > 0) options.WriteBaselinePath = writeBaseline;
  if (isSet("texts-was")) {
    if (!options.TextsPath) {
      parsed.Error = std::string(kProgramName) +
                     ": --texts-was needs --texts-from: the reference as it is now.\n" + kRunHelp;
      parsed.ExitStatus = ExitTrouble;
      return parsed;
    }
    options.TextsWasPath = textsWas;
  }
  parsed.Options = std::move(options);
  return parsed;
}

}  // namespace kestrine
