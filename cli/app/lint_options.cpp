#include "app/lint_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/exit_status.h"
#include "captions.h"
#include "check/finding_kinds.h"
#include "file_error.h"
#include "report/output_formats.h"
#include "settings/project_file.h"
#include "settings/settings_in_force.h"
#include "settings/settings_table.h"
#include "shown_text.h"

namespace kestrine {
namespace {

constexpr const char* kProgramName = "kestrine-lint";

constexpr const char* kFooterStart = R"(FILE "-" reads standard input to its end.

The key list and the reference translation are independent: --reference
replaces the built-in key list with the keys of a language file, and
--texts-from names a complete translation (say messages.eng) whose texts the
conformed keys' texts are held against; either can be given without the other.

Formats:
)";

constexpr std::string_view kNotes =
    "Notes explain what the window shows without a word (look-alike keys, byte-order mark, "
    "line ends, bytes that are not UTF-8, characters that Shift-JIS cannot show, dropped "
    "control bytes).";

constexpr const char* kFooterEnd = R"(
Baseline: --write-baseline=FILE writes every finding of the checked files,
one a line (FILE, kind, key, a hash of the line's bytes; no line numbers), to
accept them; --baseline=FILE then counts the findings it lists apart, as
accepted, which never fail. Entries that match nothing any more are notes
("no longer found"). json marks accepted findings, sarif gives baselineState
and suppressions.

Exit status: 0 nothing fails, 1 a file has findings of the --fail-on kinds,
2 a file cannot be read or the arguments are wrong. The worst file wins.
Colour only on a terminal; --no-color or the NO_COLOR variable turn it off.)";

constexpr std::size_t kFooterWidth = 76;
// Where a format's text starts, after its name.
constexpr std::size_t kFormatTextColumn = 12;

// text in lines of at most kFooterWidth columns where its words allow, the
// first after head and the others indented as far, each ended by a line feed.
std::string Wrapped(std::string_view head, std::string_view text) {
  std::string wrapped(head);
  std::size_t column = head.size();
  bool lineEmpty = true;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    if (!lineEmpty && column + 1 + word.size() > kFooterWidth) {
      wrapped += '\n';
      wrapped.append(head.size(), ' ');
      column = head.size();
      lineEmpty = true;
    }
    if (!lineEmpty) {
      wrapped += ' ';
      ++column;
    }
    wrapped += word;
    column += word.size();
    lineEmpty = false;
    at = end + 1;
  }
  return wrapped + '\n';
}

// The formats and the kinds as their tables give them.
std::string Footer() {
  std::string footer = kFooterStart;
  for (const TOutputFormatRow& row : OutputFormats) {
    std::string head = "  " + std::string(row.Name) + " ";
    head.resize(std::max(head.size(), kFormatTextColumn), ' ');
    footer += Wrapped(head, row.Help);
  }
  footer += '\n';
  footer += Wrapped("", KindsSentence() + " " + std::string(kNotes));
  return footer + kFooterEnd;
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

// The settings as the command line gives them, row by row of the table.
struct TCommandLine {
  std::vector<std::vector<std::string>> Values{SettingRows.size()};
  std::vector<bool> Flags = std::vector<bool>(SettingRows.size());
  // Kinds options given as "--name=": none of the kinds.
  std::vector<bool> GivenEmpty = std::vector<bool>(SettingRows.size());
};

std::string OptionOf(const TSettingRow& row) {
  return "--" + std::string(row.Name);
}

std::string ErrorText(const std::string& message, bool withHelp = false) {
  return std::string(kProgramName) + ": " + ShowControls(message) + "\n" +
         (withHelp ? kRunHelp : "");
}

// option takes one value, as a string option does, so that the FILEs after it
// stay FILEs; given again, the last value wins.
CLI::Option* OneValueLastWins(CLI::Option* option, const char* typeName) {
  return option->type_name(typeName)->expected(1)->allow_extra_args(false)->multi_option_policy(
      CLI::MultiOptionPolicy::TakeLast);
}

// Each row of the table as an option of app, its value kept in line.
void AddSettings(CLI::App& app, TCommandLine& line) {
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
    }
  }
}

// "--name=" with nothing after it. The parser would take the next argument
// for its value: a script whose variable is empty would then write its
// baseline over the file named after it. Such an argument is taken out here:
// for kinds it means none; for any other setting it is an error.
std::optional<std::string> TakeEmptyValues(std::vector<std::string>& arguments,
                                           TCommandLine& line) {
  for (std::size_t i = 1; i < arguments.size();) {
    const std::string& argument = arguments[i];
    if (argument == "--") break;
    const bool empty =
        argument.size() > 3 && argument.compare(0, 2, "--") == 0 && argument.back() == '=';
    const std::string name = empty ? argument.substr(2, argument.size() - 3) : std::string();
    const TSettingRow* row = SettingNamed(name);
    const bool takesValue =
        name == "config" ||
        (row != nullptr && row->Kind != TSettingKind::Flag && row->Kind != TSettingKind::Files);
    if (!takesValue) {
      ++i;
      continue;
    }
    if (row == nullptr || row->Kind != TSettingKind::Kinds) {
      return ErrorText("--" + name + " is empty: give it a value after \"=\".", true);
    }
    line.GivenEmpty[IndexOf(*row)] = true;
    arguments.erase(arguments.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return std::nullopt;
}

// The error for no file at all: which of the project file's patterns matched
// nothing, with their lines.
std::string NoFileText(const TProjectFile* project, const TProjectValue& unmatched) {
  if (project == nullptr || unmatched.Strings.empty()) {
    return ErrorText("FILE is required, or files = [...] in kestrine-lint.toml.", true);
  }
  std::string text;
  for (std::size_t i = 0; i < unmatched.Strings.size(); ++i) {
    text += ErrorText(project->Path + ":" + std::to_string(unmatched.Lines[i]) + ": files: \"" +
                      unmatched.Strings[i] + "\" matches no file");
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

TParsedOptions ParseLintOptions(const std::vector<std::string>& givenArguments) {
  CLI::App app(
      "Checks Kestrine language files (messages.*) against the reference keys, as the "
      "window does, for scripts, hooks and CI.",
      kProgramName);
  app.footer(Footer());
  app.set_version_flag("-V,--version", LintVersionLine(), "Print the version and exit");
  // On Windows the parser would take "/dir/messages.eng" for an option "/dir"
  // and lose the file; options begin with "-" there as here.
  app.allow_windows_style_options(false);
  // Unknown options are kept and named after the parse, so that a file name
  // that begins with "-" is not taken for a missing FILE.
  app.allow_extras();

  TCommandLine line;
  AddSettings(app, line);
  std::string config;
  bool noConfig = false, printConfig = false, languageServer = false;
  app.add_option("--config", config,
                 "Take the settings this project file gives (default: kestrine-lint.toml here, "
                 "else in the nearest folder above, up to one that holds .git)")
      ->type_name("FILE")
      ->expected(1);
  app.add_flag("--no-config", noConfig, "Read no project file");
  app.add_flag("--print-config", printConfig,
               "Print the settings in force and where each comes from, then exit");
  app.add_flag("--lsp", languageServer,
               "Serve an editor: the Language Server Protocol on standard input and output, "
               "each document checked with the project file of its folder");

  TParsedOptions parsed;
  const auto fail = [&parsed](std::string error) {
    parsed.Error = std::move(error);
    parsed.ExitStatus = ExitTrouble;
    return parsed;
  };
  std::vector<std::string> arguments = givenArguments;
  if (auto error = TakeEmptyValues(arguments, line)) return fail(std::move(*error));
  std::vector<const char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(argument.c_str());
  argv.push_back(nullptr);
  try {
    app.parse(static_cast<int>(arguments.size()), argv.data());
  } catch (const CLI::CallForHelp&) {
    parsed.Output = app.help();
    return parsed;
  } catch (const CLI::CallForVersion& version) {
    parsed.Output = std::string(version.what()) + '\n';
    return parsed;
  } catch (const CLI::ParseError& error) {
    return fail(UnknownOption(app).value_or(ErrorText(error.what(), true)));
  }
  if (const std::optional<std::string> unknown = UnknownOption(app)) return fail(*unknown);
  if (languageServer) {
    parsed.LanguageServer = true;
    return parsed;
  }

  // What the command line leaves unsaid, the project file may say.
  std::optional<TProjectFile> project;
  if (!noConfig) {
    if (app.count("--config") > 0 && config.empty()) {
      return fail(ErrorText("--config is empty: give it a file's name.", true));
    }
    const std::optional<std::string> path =
        app.count("--config") > 0 ? std::optional<std::string>(config) : FindProjectFile();
    if (path) {
      try {
        project = ReadProjectFile(*path);
      } catch (const TProjectFileError& error) {
        return fail(ErrorText(error.what()));
      } catch (const TFileError& error) {
        return fail(ErrorText(ErrorBoxText(error.what())));
      }
    }
  }
  TSettingValues values(SettingRows.size());
  for (const TSettingRow& row : SettingRows) {
    const std::size_t i = IndexOf(row);
    if (line.Values[i].empty() && !line.Flags[i] && !line.GivenEmpty[i]) continue;
    values[i] = {line.Values[i], "command line"};
    for (const std::string& given : line.Values[i]) {
      if (row.Kind == TSettingKind::Path && given.empty()) {
        return fail(ErrorText(OptionOf(row) + " is empty: give it a file's name.", true));
      }
    }
  }
  TProjectValue unmatched;
  if (project) TakeFromProject(*project, values, unmatched);
  if (printConfig) {
    parsed.Output = SettingsText(values, project ? project->Path : std::string(), noConfig);
    return parsed;
  }

  TLintOptions options = OptionsOf(values);
  if (options.Files.empty()) return fail(NoFileText(project ? &*project : nullptr, unmatched));
  if (OutputFormatRow(options.Format).OneFileOnly && options.Files.size() != 1) {
    return fail(ErrorText("--format=" + std::string(OutputFormatRow(options.Format).Name) +
                          " takes one FILE only, not " + std::to_string(options.Files.size()) +
                          "."));
  }
  // Standard input reads once: a second "-" would find it at its end and check
  // an empty file that is not there.
  if (std::count(options.Files.begin(), options.Files.end(), "-") > 1) {
    return fail(ErrorText("FILE \"-\" (standard input) can be given once only."));
  }
  if (options.TextsWasPath && !options.TextsPath) {
    return fail(ErrorText("--texts-was needs --texts-from: the reference as it is now.", true));
  }
  // A baseline that the project file names may not be there yet: the run
  // that writes it is how it comes to be.
  const TSettingValue& baseline = values[IndexOf(*SettingNamed("baseline"))];
  if (project && baseline.From == project->Path && options.BaselinePath) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::u8path(*options.BaselinePath), error) && !error) {
      if (options.WriteBaselinePath) {
        options.BaselinePath.reset();
      } else {
        return fail(ErrorText("the baseline \"" + *options.BaselinePath + "\" that " +
                              project->Path + " names is not there yet; write it with " +
                              "--write-baseline=" + *options.BaselinePath + "."));
      }
    }
  }
  options.ProjectFilePath = project ? std::optional<std::string>(project->Path) : std::nullopt;
  parsed.Options = std::move(options);
  return parsed;
}

}  // namespace kestrine
