#include "settings/project_file.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "file_error.h"
#include "language_file_reader.h"
#include "settings/path_names.h"
#include "settings/settings_table.h"
#include "utf8_character.h"

namespace kestrine {
namespace {

constexpr const char* kName = "kestrine-lint.toml";

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

std::string Utf8Of(const std::filesystem::path& path) {
  return path.generic_u8string();
}

// "FILE:LINE:COLUMN: reason" for a place in the file.
using TErrorAt = std::function<TProjectFileError(const toml::source_region&, const std::string&)>;

// The strings of a setting's value: one string, or an array of strings, as
// the setting's kind takes.
TProjectValue ValueOf(const TErrorAt& errorAt, const toml::node& node, const TSettingRow& row) {
  const std::string name(row.Name);
  TProjectValue value;
  const auto take = [&](const toml::node& element, const char* wanted) {
    const auto* text = element.as_string();
    if (text == nullptr) throw errorAt(element.source(), name + " must be " + wanted);
    if (const auto fault = SettingValueFault(row, text->get())) {
      throw errorAt(element.source(), name + ": " + *fault);
    }
    value.Strings.push_back(text->get());
    value.Lines.push_back(element.source().begin.line);
  };
  if (row.Kind == TSettingKind::Path || row.Kind == TSettingKind::Format) {
    take(node, "a string");
    return value;
  }
  const auto* array = node.as_array();
  if (array == nullptr) throw errorAt(node.source(), name + " must be an array of strings");
  for (const toml::node& element : *array) take(element, "an array of strings");
  return value;
}

// Whether name matches pattern, "*" standing for any run of characters and
// "?" for one byte.
bool Matches(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      resume = n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

// The project file in plain ASCII, as the reader is given it. This version of
// the reader (toml++ 3.3) goes astray on some characters beyond ASCII where it
// looks for blanks, instead of refusing them; given none, it cannot. Such a
// character means the same written as an escape in a string ("\u00E9"); a
// literal string ('...') becomes the basic string ("...") of the same text;
// in a comment it is of no matter. Anywhere else TOML allows none. Columns
// maps each line's columns of the plain text (from 1) back to the file's,
// counted in characters as the reader counts them.
struct TPlainToml {
  std::string Text;
  std::vector<std::vector<std::size_t>> Columns;

  // The file's column for a column of the plain text.
  std::size_t FileColumn(std::size_t line, std::size_t column) const {
    if (line == 0 || line > Columns.size()) return column;
    const std::vector<std::size_t>& columns = Columns[line - 1];
    if (column < columns.size()) return columns[column];
    return columns.empty() ? column : columns.back() + 1;
  }
};

// The code point of the UTF-8 character at bytes[i], and its length; none
// when the bytes there are not UTF-8.
std::optional<std::pair<char32_t, std::size_t>> CodePointAt(std::string_view bytes, std::size_t i) {
  const auto character = Utf8CharacterAt(bytes, i);
  if (!character) return std::nullopt;
  return std::make_pair(character->CodePoint, character->Length);
}

TPlainToml PlainToml(const std::string& path, std::string_view bytes) {
  enum { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral } state = Plain;
  TPlainToml plain;
  plain.Columns.emplace_back(1, 0);
  std::size_t line = 1, column = 1;  // of the file, where the next character starts
  const auto put = [&](std::string_view text) {
    plain.Text += text;
    for (std::size_t k = 0; k < text.size(); ++k) plain.Columns.back().push_back(column);
  };
  // Copies count bytes of the file as they are.
  std::size_t i = 0;
  const auto copy = [&](std::size_t count) {
    for (std::size_t k = 0; k < count && i < bytes.size(); ++k, ++i) {
      put(bytes.substr(i, 1));
      if (bytes[i] == '\n') {
        ++line;
        column = 1;
        plain.Columns.emplace_back(1, 0);
      } else {
        ++column;
      }
    }
  };
  // Writes text for count bytes of the file.
  const auto replace = [&](std::string_view text, std::size_t count) {
    put(text);
    i += count;
    column += count;
  };
  const auto fail = [&](const char* reason) {
    return TProjectFileError(path + ":" + std::to_string(line) + ":" + std::to_string(column) +
                             ": " + reason);
  };
  constexpr std::string_view kTripleQuote = "\"\"\"";
  constexpr std::string_view kTripleApostrophe = "'''";
  while (i < bytes.size()) {
    const std::string_view rest = bytes.substr(i);
    const auto starts = [&](std::string_view text) { return rest.substr(0, text.size()) == text; };
    const char c = bytes[i];
    if (static_cast<unsigned char>(c) >= 0x80) {
      const auto code = CodePointAt(bytes, i);
      if (!code) throw fail("the file is not UTF-8 here");
      if (state == Plain) throw fail("a character beyond ASCII outside a string or comment");
      put(state == Comment ? std::string("?")
                           : fmt::format(code->first > 0xFFFF ? "\\U{:08X}" : "\\u{:04X}",
                                         static_cast<std::uint32_t>(code->first)));
      i += code->second;
      ++column;
      continue;
    }
    switch (state) {
      case Plain:
        if (c == '#') {
          state = Comment;
        } else if (starts(kTripleQuote)) {
          state = MultiBasic;
          copy(3);
          continue;
        } else if (starts(kTripleApostrophe)) {
          state = MultiLiteral;
          replace(kTripleQuote, 3);
          continue;
        } else if (c == '"') {
          state = Basic;
        } else if (c == '\'') {
          state = Literal;
          replace("\"", 1);
          continue;
        }
        copy(1);
        continue;
      case Comment:
        if (c == '\n') state = Plain;
        copy(1);
        continue;
      case Basic:
      case MultiBasic:
        if (c == '\\' && i + 1 < bytes.size() && static_cast<unsigned char>(bytes[i + 1]) < 0x80) {
          copy(2);
          continue;
        }
        if (state == Basic && c == '"') {
          state = Plain;
        } else if (state == MultiBasic && starts(kTripleQuote)) {
          state = Plain;
          copy(3);
          continue;
        }
        copy(1);
        continue;
      case Literal:
        if (c == '\'') {
          state = Plain;
          replace("\"", 1);
        } else if (c == '\\' || c == '"') {
          // What a basic string must escape.
          replace(c == '\\' ? "\\\\" : "\\\"", 1);
        } else {
          copy(1);
        }
        continue;
      case MultiLiteral:
        if (starts(kTripleApostrophe)) {
          state = Plain;
          replace(kTripleQuote, 3);
        } else if (c == '\\' || c == '"') {
          replace(c == '\\' ? "\\\\" : "\\\"", 1);
        } else {
          copy(1);
        }
        continue;
    }
  }
  return plain;
}

// A project file is a few lines: one beyond this is no project file.
constexpr std::uintmax_t kLargestProjectFile = 1 << 20;

// "PATH: reason", for the whole file.
TProjectFileError FileFault(const std::string& path, const std::string& reason) {
  return TProjectFileError(path + ": " + reason);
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
        if (Matches(part, name)) next.push_back(prefix + name + (last ? "" : "/"));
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
  std::error_code error;
  std::filesystem::path folder =
      startFolder ? PathOf(*startFolder) : std::filesystem::current_path(error);
  if (error) return std::nullopt;
  std::string prefix;
  for (;;) {
    // One that is not a file is found too, and then refused as a file that
    // cannot be read: passed over, it would leave its project's settings
    // unsaid in silence.
    if (std::filesystem::exists(folder / kName, error)) {
      return startFolder ? Utf8Of(folder / kName) : prefix + kName;
    }
    if (std::filesystem::exists(folder / ".git", error) || !folder.has_relative_path()) {
      return std::nullopt;
    }
    folder = folder.parent_path();
    prefix += "../";
  }
}

TProjectFile ReadProjectFile(const std::string& path) {
  std::error_code error;
  const bool regular = std::filesystem::is_regular_file(PathOf(path), error);
  if (regular) {
    const std::uintmax_t size = std::filesystem::file_size(PathOf(path), error);
    if (!error && size > kLargestProjectFile) {
      throw FileFault(path, "a project file is at most 1 MiB; this one is " + SizeText(size));
    }
  }
  std::string bytes;
  ReadFileBlocks(path, [&](const char* block, std::size_t count) {
    bytes.append(block, count);
    if (bytes.size() > kLargestProjectFile) {
      throw FileFault(path, "a project file is at most 1 MiB; this one is more");
    }
  });
  return ParseProjectFile(path, bytes,
                          regular ? std::optional<std::string>(FolderOf(path)) : std::nullopt);
}

TProjectFile ParseProjectFile(const std::string& path, std::string_view bytes,
                              const std::optional<std::string>& folder) {
  // Some editors begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  const TPlainToml plain = PlainToml(path, bytes);
  const TErrorAt errorAt = [&](const toml::source_region& where, const std::string& reason) {
    return TProjectFileError(
        path + ":" + std::to_string(where.begin.line) + ":" +
        std::to_string(plain.FileColumn(where.begin.line, where.begin.column)) + ": " + reason);
  };
  toml::table table;
  try {
    table = toml::parse(plain.Text, path);
  } catch (const toml::parse_error& error) {
    throw errorAt(error.source(), std::string(error.description()));
  }
  TProjectFile project;
  project.Path = path;
  project.Folder = folder;
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    const TSettingRow* row = SettingNamed(name);
    if (row == nullptr || !row->InProjectFile) {
      throw errorAt(key.source(), "unknown key \"" + name + "\"");
    }
    project.Values[name] = ValueOf(errorAt, node, *row);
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
