#include "lint/command_line.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "captions.h"
#include "lint/exit_status.h"
#include "lint/help_footer.h"
#include "lint/lint_errors.h"
#include "lint/write_options.h"
#include "report/output_formats.h"
#include "setup/project_file.h"
#include "setup/setting_rules.h"
#include "setup/settings_in_force.h"
#include "setup/settings_table.h"
#include "shown_text.h"

namespace kestrine {
namespace {

constexpr const char* kProgramName = "kestrine-lint";

// The first argument that looked like an option and is none, named with how to
// give a file of that name.
std::optional<std::string> UnknownOption(const CLI::App& app) {
  for (const std::string& argument : app.remaining()) {
    if (argument == "--") continue;  // the end of the options, kept by the parser
    const std::string name = ShowControls(argument);
    return std::string(kProgramName) + ": unknown option \"" + name +
           "\"; a FILE whose name begins with \"-\" is given after \"--\" (-- " + name +
           ") or as ./" + name + ".\n" + kRunHelpLine;
  }
  return std::nullopt;
}

// The settings as the command line gives them, row by row of the table.
struct TGivenSettings {
  std::vector<std::vector<std::string>> Values{SettingRows.size()};
  std::vector<bool> Flags = std::vector<bool>(SettingRows.size());
  // Kinds options given as "--name=": none of the kinds.
  std::vector<bool> GivenEmpty = std::vector<bool>(SettingRows.size());
};

std::string OptionOf(const TSettingRow& row) {
  return "--" + std::string(row.Name);
}

// option takes one value, as a string option does, so that the FILEs after it
// stay FILEs; given again, the last value wins.
CLI::Option* OneValueLastWins(CLI::Option* option, const char* typeName) {
  return option->type_name(typeName)->expected(1)->allow_extra_args(false)->multi_option_policy(
      CLI::MultiOptionPolicy::TakeLast);
}

// Each row of the table as an option of app, its value kept in line.
void AddSettings(CLI::App& app, TGivenSettings& line) {
  for (const TSettingRow& row : SettingRows) {
    const std::size_t i = IndexOf(row);
    const std::string names =
        (row.Short != 0 ? std::string("-") + row.Short + "," : "") + OptionOf(row);
    const std::string help(row.Help);
    switch (row.Kind) {
      case TSettingKind::Files:
        app.add_option("FILE", line.Values[i], help);
        break;
      case TSettingKind::Path:
        OneValueLastWins(app.add_option(names, line.Values[i], help), "FILE");
        break;
      case TSettingKind::Format:
        OneValueLastWins(
            app.add_option(names, line.Values[i],
                           help + ": " + Joined(FormatNames(), ", ", " or ") + " (default text)"),
            "FORMAT")
            ->check(CLI::IsMember(FormatNames()));
        break;
      case TSettingKind::Kinds:
        app.add_option(names, line.Values[i],
                       help + ", comma-separated, from " + Joined(FailingKindNames(), ", ", ", ") +
                           " (default " + Joined(KindsFailingByDefault(), ",", ",") +
                           "; empty: none)")
            ->delimiter(',')
            // One value per option, split at its commas: taking every value
            // that follows would swallow the FILEs after it.
            ->allow_extra_args(false)
            ->check(CLI::IsMember(FailingKindNames()))
            ->type_name("KINDS");
        break;
      case TSettingKind::Flag:
        app.add_flag_callback(
            names, [&line, i] { line.Flags[i] = true; }, help);
        break;
      case TSettingKind::Widths:
        // The project file's only: a table has no spelling as an option.
        break;
      case TSettingKind::Fixes:
        // Given alone or with "=KINDS", it is taken out before the parser
        // (ExtractFixes), which would take the FILE after it for its value: it
        // stands here for --help.
        app.add_flag_callback(
            names, [&line, i] { line.Flags[i] = true; },
            help + "; --fix=KINDS only those of the kinds, from " +
                Joined(FixableKindNames(), ", ", ", "));
        break;
    }
  }
}

// "--name=" with nothing after it. The parser would take the next argument
// for its value: a script whose variable is empty would then write its
// baseline over the file named after it. Such an argument is taken out here:
// for kinds it means none; for any other setting it is an error.
std::optional<std::string> ExtractEmptyValues(std::vector<std::string>& arguments,
                                              TGivenSettings& line) {
  for (std::size_t i = 1; i < arguments.size();) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    const bool empty =
        argument.size() > 3 && argument.compare(0, 2, "--") == 0 && argument.back() == '=';
    const std::string name = empty ? argument.substr(2, argument.size() - 3) : std::string();
    const TSettingRow* row = SettingNamed(name);
    const bool takesValue =
        name == "config" || (row != nullptr && row->Kind != TSettingKind::Flag &&
                             row->Kind != TSettingKind::Files && row->Kind != TSettingKind::Widths);
    if (!takesValue) {
      ++i;
      continue;
    }
    if (row == nullptr || row->Kind != TSettingKind::Kinds) {
      return LintErrorLine("--" + name + " is empty: give it a value after \"=\".", true);
    }
    line.GivenEmpty[IndexOf(*row)] = true;
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return std::nullopt;
}

// "--fix" and "--fix=KINDS", taken out of the arguments into line.
std::optional<std::string> ExtractFixes(std::vector<std::string>& arguments, TGivenSettings& line) {
  const TSettingRow& row = *SettingNamed("fix");
  const std::size_t index = IndexOf(row);
  const std::string option = OptionOf(row);
  for (std::size_t i = 1; i < arguments.size();) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    if (argument != option && argument.compare(0, option.size() + 1, option + "=") != 0) {
      ++i;
      continue;
    }
    line.Flags[index] = true;
    line.Values[index].clear();
    for (std::size_t at = option.size() + 1; at <= argument.size();) {
      const std::size_t comma = std::min(argument.find(',', at), argument.size());
      const std::string kind = argument.substr(at, comma - at);
      if (SettingValueFault(row, kind)) {
        return LintErrorLine(option + ": \"" + kind +
                                 "\" is no kind that has a fix; the kinds are " +
                                 Joined(FixableKindNames(), ", ", " and ") + ".",
                             true);
      }
      line.Values[index].push_back(kind);
      at = comma + 1;
    }
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return std::nullopt;
}

// The error for no file at all: which of the project file's patterns matched
// nothing, with their lines.
std::string NoFileText(const TSettingsInForce& inForce) {
  const TProjectValue& unmatched = inForce.Unmatched;
  if (!inForce.Project || unmatched.Strings.empty()) {
    return LintErrorLine("FILE is required, or files = [...] in kestrine-lint.toml.", true);
  }
  std::string text;
  for (std::size_t i = 0; i < unmatched.Strings.size(); ++i) {
    text += LintErrorLine(inForce.Project->Path + ":" + std::to_string(unmatched.Lines[i]) +
                          ": files: \"" + unmatched.Strings[i] + "\" matches no file");
  }
  return text;
}

// The command line's own rules for the files it checks, or none broken.
std::optional<std::string> FilesFault(const TLintSettings& settings,
                                      const TSettingsInForce& inForce) {
  if (settings.Files.empty()) return NoFileText(inForce);
  const TOutputFormatRow& format = OutputFormatRow(settings.Format);
  if (format.OneFileOnly && settings.Files.size() != 1) {
    return LintErrorLine("--format=" + std::string(format.Name) + " takes one FILE only, not " +
                         std::to_string(settings.Files.size()) + ".");
  }
  // Standard input reads once: a second "-" would find it at its end and check
  // an empty file that is not there.
  if (std::count(settings.Files.begin(), settings.Files.end(), "-") > 1) {
    return LintErrorLine("FILE \"-\" (standard input) can be given once only.");
  }
  if (settings.Diff && !WriteOptionAsked(settings)) {
    return LintErrorLine("--diff shows what --fix or --sync would change: give one of them too.",
                         true);
  }
  // Each diff is of the file as it is: two for one file would not apply.
  if (settings.Diff && settings.Fix && settings.Sync) {
    return LintErrorLine("--diff shows one change: give --fix or --sync, not both.", true);
  }
  const TWriteOption* writes = settings.Diff ? nullptr : WriteOptionAsked(settings);
  if (writes &&
      std::find(settings.Files.begin(), settings.Files.end(), "-") != settings.Files.end()) {
    return LintErrorLine(writes->StandardInputRefusal);
  }
  return std::nullopt;
}

// The command line's options, and what they were given.
struct TOptions {
  CLI::App App{
      "Checks Kestrine language files (messages.*) against the reference keys, as the window "
      "does, for scripts, hooks and CI.",
      kProgramName};
  TGivenSettings Given;
  std::string Config;
  bool NoConfig = false, PrintConfig = false, LanguageServer = false;

  TOptions() {
    App.footer(HelpFooter());
    App.set_version_flag("-V,--version", LintVersionLine(), "Print the version and exit");
    // On Windows the parser would take "/dir/messages.eng" for an option "/dir"
    // and lose the file; options begin with "-" there as here.
    App.allow_windows_style_options(false);
    // Unknown options are kept and named after the parse, so that a file name
    // that begins with "-" is not taken for a missing FILE.
    App.allow_extras();
    AddSettings(App, Given);
    App.add_option("--config", Config,
                   "Take the settings this project file gives (default: kestrine-lint.toml here, "
                   "else in the nearest folder above, up to one that holds .git)")
        ->type_name("FILE")
        ->expected(1);
    App.add_flag("--no-config", NoConfig, "Read no project file");
    App.add_flag("--print-config", PrintConfig,
                 "Print the settings in force and where each comes from, then exit");
    App.add_flag("--lsp", LanguageServer,
                 "Serve an editor: the Language Server Protocol on standard input and output, "
                 "each document checked with the project file of its folder");
  }
};

TParsedCommandLine Failed(std::string error) {
  TParsedCommandLine parsed;
  parsed.Error = std::move(error);
  parsed.ExitStatus = ExitTrouble;
  return parsed;
}

TParsedCommandLine Answered(std::string output) {
  TParsedCommandLine parsed;
  parsed.Output = std::move(output);
  return parsed;
}

// The arguments parsed into options; what the command line ends with when it
// ends there (help, the version, an error), or none.
std::optional<TParsedCommandLine> Parse(TOptions& options, std::vector<std::string> arguments) {
  if (auto error = ExtractEmptyValues(arguments, options.Given)) return Failed(std::move(*error));
  if (auto error = ExtractFixes(arguments, options.Given)) return Failed(std::move(*error));
  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  try {
    options.App.parse(static_cast<int>(arguments.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    return Answered(options.App.help());
  } catch (const CLI::CallForVersion& version) {
    return Answered(std::string(version.what()) + '\n');
  } catch (const CLI::ParseError& error) {
    return Failed(UnknownOption(options.App).value_or(LintErrorLine(error.what(), true)));
  }
  if (std::optional<std::string> unknown = UnknownOption(options.App)) {
    return Failed(std::move(*unknown));
  }
  return std::nullopt;
}

// The project file that --config names, or the one found from here; none
// with --no-config. Or the error that it cannot be used.
std::optional<std::string> ReadNamedProjectFile(const TOptions& options,
                                                std::optional<TProjectFile>& project) {
  if (options.NoConfig) return std::nullopt;
  const bool named = options.App.count("--config") > 0;
  if (named && options.Config.empty()) {
    return LintErrorLine("--config is empty: give it a file's name.", true);
  }
  const std::optional<std::string> path =
      named ? std::optional<std::string>(options.Config) : FindProjectFile();
  if (!path) return std::nullopt;
  TProjectFileRead read = ReadProjectFile(*path);
  if (const auto* error = std::get_if<TSetupError>(&read)) return LintErrorLine(*error);
  project = std::move(std::get<TProjectFile>(read));
  return std::nullopt;
}

// The values the options give, by row; or the error of a path given empty.
std::optional<std::string> CollectGivenValues(const TGivenSettings& line, TSettingValues& values) {
  for (const TSettingRow& row : SettingRows) {
    const std::size_t i = IndexOf(row);
    if (line.Values[i].empty() && !line.Flags[i] && !line.GivenEmpty[i]) continue;
    values[i] = {line.Values[i], "command line", {}, {}};
    // A format or kinds the parser has checked already; a FILE may be any.
    if (row.Kind != TSettingKind::Path) continue;
    for (const std::string& given : line.Values[i]) {
      if (SettingValueFault(row, given) == TValueFault::Empty) {
        return LintErrorLine(OptionOf(row) + " is empty: give it a file's name.", true);
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::string LintVersion() {
  return KESTRINE_LINT_VERSION;
}

std::string LintVersionLine() {
  return std::string(kProgramName) + " " + KESTRINE_LINT_VERSION + " (" + ProgramTitle + ")";
}

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  TOptions options;
  if (std::optional<TParsedCommandLine> ended = Parse(options, arguments)) return std::move(*ended);
  if (options.LanguageServer) {
    TParsedCommandLine parsed;
    parsed.LanguageServer = true;
    return parsed;
  }
  // What the command line leaves unsaid, the project file may say.
  std::optional<TProjectFile> project;
  if (auto error = ReadNamedProjectFile(options, project)) return Failed(std::move(*error));
  TSettingValues given(SettingRows.size());
  if (auto error = CollectGivenValues(options.Given, given)) return Failed(std::move(*error));
  const TSettingsInForce inForce = SettingsInForce(std::move(given), std::move(project));
  if (options.PrintConfig) return Answered(SettingsText(inForce, options.NoConfig));

  TLintSettings settings = SettingsOf(inForce);
  if (auto error = FilesFault(settings, inForce)) return Failed(std::move(*error));
  if (std::optional<TSetupError> error = HoldToSettingRules(inForce, settings)) {
    return Failed(LintErrorLine(*error));
  }
  TParsedCommandLine parsed;
  parsed.Settings = std::move(settings);
  return parsed;
}

}  // namespace kestrine
