#include "setup/project_file.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "check/name_pattern.h"
#include "file_error.h"
#include "language_file_reader.h"
#include "setup/path_names.h"
#include "setup/plain_toml.h"
#include "setup/settings_table.h"

namespace kestrine {
namespace {

constexpr const char* kName = "kestrine-lint.toml";

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

std::string Utf8Of(const std::filesystem::path& path) {
  return path.generic_u8string();
}

// A place of the plain text, as the file's, and what is wrong there.
TTomlFault FaultAt(const TPlainToml& plain, const toml::source_region& where, std::string reason) {
  return {static_cast<std::int64_t>(where.begin.line),
          static_cast<std::int64_t>(plain.FileColumn(where.begin.line, where.begin.column)),
          std::move(reason)};
}

// A value's fault, in the project file's words.
std::string ValueFaultText(TValueFault fault, const std::string& value) {
  switch (fault) {
    case TValueFault::Empty:
      return "the value is empty; give a file's name";
    case TValueFault::UnknownFormat:
      return "unknown format \"" + value + "\"";
    case TValueFault::UnknownKind:
      return "unknown kind \"" + value + "\"";
  }
  return {};
}

// A table of key patterns and widths, into value: each width as its digits
// or "reference", under its pattern, in the file's order. Or what is wrong
// with it.
std::optional<TTomlFault> ReadWidths(const TPlainToml& plain, const toml::node& node,
                                     const std::string& name, TProjectValue& value) {
  const auto* table = node.as_table();
  if (table == nullptr) {
    return FaultAt(plain, node.source(),
                   name + " must be a table of key patterns and widths, as [" + name + "]");
  }
  struct TEntry {
    toml::source_position Where;
    std::string Pattern, Width;
  };
  std::vector<TEntry> entries;
  for (const auto& [key, element] : *table) {
    const std::string pattern(key.str());
    std::string width;
    if (const auto* number = element.as_integer()) {
      if (number->get() < 0) {
        return FaultAt(plain, element.source(),
                       fmt::format("{}: \"{}\" = {}: a width is 0 cells or more", name, pattern,
                                   number->get()));
      }
      width = std::to_string(number->get());
    } else if (const auto* text = element.as_string(); text && text->get() == kReferenceWidth) {
      width = text->get();
    } else {
      return FaultAt(plain, element.source(),
                     name + ": \"" + pattern + "\" must be a number of cells or \"" +
                         std::string(kReferenceWidth) + "\"");
    }
    entries.push_back({key.source().begin, pattern, width});
  }
  // The table keeps its keys sorted; the first in the file wins a tie.
  std::sort(entries.begin(), entries.end(), [](const TEntry& a, const TEntry& b) {
    return std::pair(a.Where.line, a.Where.column) < std::pair(b.Where.line, b.Where.column);
  });
  for (TEntry& entry : entries) {
    value.Keys.push_back(std::move(entry.Pattern));
    value.Strings.push_back(std::move(entry.Width));
    value.Lines.push_back(entry.Where.line);
  }
  return std::nullopt;
}

// The strings of a setting's value, into value: one string, an array of
// strings or a table, as the setting's kind takes. Or what is wrong with it.
std::optional<TTomlFault> ReadValue(const TPlainToml& plain, const toml::node& node,
                                    const TSettingRow& row, TProjectValue& value) {
  const std::string name(row.Name);
  if (row.Kind == TSettingKind::Widths) return ReadWidths(plain, node, name, value);
  const auto take = [&](const toml::node& element,
                        const char* wanted) -> std::optional<TTomlFault> {
    const auto* text = element.as_string();
    if (text == nullptr) return FaultAt(plain, element.source(), name + " must be " + wanted);
    if (const auto fault = SettingValueFault(row, text->get())) {
      return FaultAt(plain, element.source(), name + ": " + ValueFaultText(*fault, text->get()));
    }
    value.Strings.push_back(text->get());
    value.Lines.push_back(element.source().begin.line);
    return std::nullopt;
  };
  if (row.Kind == TSettingKind::Path || row.Kind == TSettingKind::Format) {
    return take(node, "a string");
  }
  const auto* array = node.as_array();
  if (array == nullptr) return FaultAt(plain, node.source(), name + " must be an array of strings");
  for (const toml::node& element : *array) {
    if (auto fault = take(element, "an array of strings")) return fault;
  }
  return std::nullopt;
}

// Read no further: the file is larger than a project file may be.
class TLargerThanAllowed : public std::exception {};

// The fault of the whole file, as its size.
TSetupError WholeFileFault(const std::string& path, std::string reason) {
  return {TSetupFault::ProjectFile, path, 0, 0, std::move(reason), {}};
}

std::string SizeText(std::uintmax_t bytes) {
  return fmt::format("{} bytes", bytes);
}

// The pattern's names matched in turn from start ("" or a folder ending in
// "/"), "*" and "?" within a name; hidden names only by a pattern that starts
// with ".".
std::vector<std::string> PathsMatching(const std::string& start, std::string_view pattern) {
  std::vector<std::string> found{start};
  std::size_t from = 0;
  while (from <= pattern.size() && !found.empty()) {
    const std::size_t slash = pattern.find('/', from);
    const std::string part(
        pattern.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
    const bool last = slash == std::string::npos;
    std::vector<std::string> next;
    for (const std::string& prefix : found) {
      if (part.find_first_of("*?") == std::string::npos) {
        next.push_back(prefix + part + (last ? "" : "/"));
        continue;
      }
      std::error_code error;
      const std::filesystem::path folder = PathOf(prefix.empty() ? "." : prefix);
      for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
           entry.increment(error)) {
        const std::string name = Utf8Of(entry->path().filename());
        if (name.front() == '.' && part.front() != '.') continue;
        if (NameMatches(part, name)) next.push_back(prefix + name + (last ? "" : "/"));
      }
    }
    found = std::move(next);
    if (last) break;
    from = slash + 1;
  }
  return found;
}

}  // namespace

std::optional<std::string> FindProjectFile(const std::optional<std::string>& startFolder) {
  // From the folder as the user reached it, as an editor names a document's
  // folder: up from a linked folder is where the link stands, not where it
  // leads. The system follows ".." from where it leads: a project file
  // found there is named absolute.
  std::error_code error;
  const std::string reached = CurrentFolderAsReached();
  std::filesystem::path folder = PathOf(startFolder.value_or(reached));
  const bool dotsLeadElsewhere =
      !startFolder && PathOf(reached) != std::filesystem::current_path(error);
  std::string prefix;
  for (;;) {
    // One that is not a file is found too, and then refused as a file that
    // cannot be read: passed over, it would leave its project's settings
    // unsaid in silence.
    if (std::filesystem::exists(folder / kName, error)) {
      if (startFolder || (dotsLeadElsewhere && !prefix.empty())) return Utf8Of(folder / kName);
      return prefix + kName;
    }
    if (std::filesystem::exists(folder / ".git", error) || !folder.has_relative_path()) {
      return std::nullopt;
    }
    folder = folder.parent_path();
    prefix += "../";
  }
}

TProjectFileRead ReadProjectFile(const std::string& path) {
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(PathOf(path), error);
  if (regular) {
    const std::uintmax_t size = std::filesystem::file_size(PathOf(path), error);
    if (!error && size > kLargestProjectFile) {
      return WholeFileFault(path, "a project file is at most 1 MiB; this one is " + SizeText(size));
    }
  }
  std::string bytes;
  try {
    ReadFileBlocks(path, [&](const char* block, std::size_t count) {
      bytes.append(block, count);
      if (bytes.size() > kLargestProjectFile) throw TLargerThanAllowed();
    });
  } catch (const TLargerThanAllowed&) {
    return WholeFileFault(path, "a project file is at most 1 MiB; this one is more");
  } catch (const TFileError& unread) {
    return TSetupError{TSetupFault::FileNotRead, path, 0, 0, unread.what(), {}};
  }
  return ParseProjectFile(path, bytes,
                          regular ? std::optional<std::string>(FolderOf(path)) : std::nullopt);
}

TProjectFileRead ParseProjectFile(const std::string& path, std::string_view bytes,
                                  const std::optional<std::string>& folder) {
  const auto faultIn = [&path](TTomlFault fault) {
    return TSetupError{TSetupFault::ProjectFile, path, fault.Line, fault.Column,
                       std::move(fault.Reason),  {}};
  };
  // Some editors begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::variant<TPlainToml, TTomlFault> plainOrFault = PlainToml(bytes);
  if (auto* fault = std::get_if<TTomlFault>(&plainOrFault)) return faultIn(std::move(*fault));
  const TPlainToml& plain = std::get<TPlainToml>(plainOrFault);
  toml::table table;
  try {
    table = toml::parse(plain.Text, path);
  } catch (const toml::parse_error& error) {
    return faultIn(FaultAt(plain, error.source(), std::string(error.description())));
  }
  TProjectFile project;
  project.Path = path;
  project.Folder = folder;
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    const TSettingRow* row = SettingNamed(name);
    if (row == nullptr || !row->InProjectFile) {
      return faultIn(FaultAt(plain, key.source(), "unknown key \"" + name + "\""));
    }
    if (auto fault = ReadValue(plain, node, *row, project.Values[name])) {
      return faultIn(std::move(*fault));
    }
  }
  return project;
}

std::vector<std::string> FilesMatching(const TProjectFile& project, const TProjectValue& patterns,
                                       TProjectValue& unmatched) {
  std::vector<std::string> files;
  for (std::size_t i = 0; i < patterns.Strings.size(); ++i) {
    const std::string& pattern = patterns.Strings[i];
    const std::string path = PathFromFolder(project.Folder, pattern);
    // A plain path is a file named: one that is not there is told so by the
    // run, as a file named on the command line is.
    if (pattern.find_first_of("*?") == std::string::npos) {
      files.push_back(path);
      continue;
    }
    // The pattern from where it starts: the root of an absolute one.
    const std::filesystem::path whole = PathOf(path);
    const std::string root = Utf8Of(whole.root_path());
    std::size_t matched = 0;
    for (const std::string& found : PathsMatching(root, Utf8Of(whole.relative_path()))) {
      std::error_code error;
      if (!std::filesystem::is_regular_file(PathOf(found), error)) continue;
      files.push_back(found);
      ++matched;
    }
    if (matched == 0) {
      unmatched.Strings.push_back(pattern);
      unmatched.Lines.push_back(patterns.Lines[i]);
    }
  }
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace kestrine
