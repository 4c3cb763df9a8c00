/*
 * Finds and checks the project file and expands its file patterns. FindProjectFile gives a path
 * relative to the current folder; ReadProjectFile loads the bytes and passes them to
 * ParseProjectFile, which has PlainToml rewrite them in ASCII before the TOML reader sees them.
 * What the reader or the key checks refuse is thrown as TProjectFileError, its column mapped back
 * through TPlainToml to the file as written. FilesMatching then walks the folders from the
 * finished TProjectFile's Folder, so the names it returns begin with that prefix.
 */
#include "app/project_file.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <toml++/toml.h>

#include "check/finding_kinds.h"
#include "file_error.h"
#include "language_file_reader.h"
#include "report/output_formats.h"

namespace kestrine {
namespace {

constexpr const char* kName = "kestrine-lint.toml";

// u8path takes the string as UTF-8 whatever the platform; the plain path constructor would read it
// in the narrow system encoding on Windows.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::u8path(utf8);
}

// The generic form has forward slashes on Windows too, which fits the "/" that the code below
// joins folders and names with.
std::string Utf8Of(const std::filesystem::path& path) {
  return path.generic_u8string();
}

// "FILE:LINE:COLUMN: reason" for a place in the file.
using TErrorAt = std::function<TProjectFileError(const toml::source_region&, const std::string&)>;

std::string StringOf(const TErrorAt& errorAt, const toml::node& node, std::string_view key) {
  const auto* text = node.as_string();
  if (text == nullptr) {
    throw errorAt(node.source(), std::string(key) + " must be a string");
  }
  return text->get();
}

// Gives one string per element, in the array's order, or throws at the first element that is none.
// ParseProjectFile relies on this when it uses a string's index to find its element again.
std::vector<std::string> StringsOf(const TErrorAt& errorAt, const toml::node& node,
                                   std::string_view key) {
  const auto* array = node.as_array();
  if (array == nullptr) {
    throw errorAt(node.source(), std::string(key) + " must be an array of strings");
  }
  std::vector<std::string> strings;
  for (const toml::node& element : *array) {
    const auto* text = element.as_string();
    if (text == nullptr) {
      throw errorAt(element.source(), std::string(key) + " must be an array of strings");
    }
    strings.push_back(text->get());
  }
  return strings;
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
      // A mismatch lets the last star take one more byte and tries again after it. With "*.eng"
      // and "a.b.eng", the first "." matches but "b" is not "e", so p returns to 1 and n to 2, and
      // the match succeeds from the second ".".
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
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                                                            : 0;
  if (length == 0 || i + length > bytes.size()) return std::nullopt;
  // The shift leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For C3 A9 this gives 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
  char32_t code = lead & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte(i + k) & 0x3Fu);
  }
  // The smallest code point that needs each length, indexed by length. Anything below it is an
  // overlong form, such as E0 80 80, which is not valid UTF-8.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return std::nullopt;
  }
  return std::make_pair(code, length);
}

TPlainToml PlainToml(const std::string& path, std::string_view bytes) {
  enum { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral } state = Plain;
  TPlainToml plain;
  plain.Columns.emplace_back(1, 0);
  std::size_t line = 1, column = 1;  // of the file, where the next character starts
  const auto put = [&](std::string_view text) {
    // Every byte written gets the file column of the character being read. The callers therefore
    // move column on only after put.
    plain.Text += text;
    for (std::size_t k = 0; k < text.size(); ++k) plain.Columns.back().push_back(column);
  };
  // Copies count bytes of the file as they are.
  std::size_t i = 0;
  const auto copy = [&](std::size_t count) {
    for (std::size_t k = 0; k < count && i < bytes.size(); ++k, ++i) {
      put(bytes.substr(i, 1));
      // The line feed itself still belongs to the line it ends; the list for the next line is
      // opened only after it has been put.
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
    // count serves as bytes and as columns alike, which holds because only ASCII quotes and
    // backslashes are replaced here.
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
      // However many bytes the character took, it is one column of the file.
      ++column;
      continue;
    }
    switch (state) {
      case Plain:
        if (c == '#') {
          state = Comment;
        } else if (starts(kTripleQuote)) {
          // The triple quotes must be tried before the single ones, or """ would be read as an
          // empty string followed by the start of another.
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
        // An opening "#" or double quote is copied here too, with the state already changed for
        // what follows it.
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
          // Backslashes and quotes are ordinary characters in a literal string, so they need
          // escaping once it is a basic one: a\b becomes a\\b.
          replace(c == '\\' ? "\\\\" : "\\\"", 1);
        } else {
          copy(1);
        }
        continue;
    }
  }
  return plain;
}

}  // namespace

std::optional<std::string> FindProjectFile() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::current_path(error);
  if (error) return std::nullopt;
  std::string prefix;
  for (;;) {
    // Tested before .git, so a project file in the repository's top folder is still found. From
    // two folders below it the result is "../../kestrine-lint.toml".
    if (std::filesystem::is_regular_file(folder / kName, error)) return prefix + kName;
    if (std::filesystem::exists(folder / ".git", error) || !folder.has_relative_path()) {
      return std::nullopt;
    }
    folder = folder.parent_path();
    prefix += "../";
  }
}

TProjectFile ReadProjectFile(const std::string& path) {
  std::string bytes;
  ReadFileBlocks(path,
                 [&bytes](const char* block, std::size_t count) { bytes.append(block, count); });
  return ParseProjectFile(path, bytes);
}

TProjectFile ParseProjectFile(const std::string& path, std::string_view bytes) {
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
  // "../kestrine-lint.toml" gives the folder "../"; a bare file name gives an empty one, which
  // stands for the current folder.
  const std::string folder = Utf8Of(PathOf(path).parent_path());
  project.Folder = folder.empty() ? "" : folder + "/";
  // The table is walked in the order of its keys, not of the file, so of two wrong entries the one
  // whose key sorts first is reported.
  for (const auto& [key, node] : table) {
    const std::string name(key.str());
    if (name == "reference") {
      project.Reference = StringOf(errorAt, node, name);
    } else if (name == "texts-from") {
      project.TextsFrom = StringOf(errorAt, node, name);
    } else if (name == "texts-was") {
      project.TextsWas = StringOf(errorAt, node, name);
    } else if (name == "baseline") {
      project.Baseline = StringOf(errorAt, node, name);
    } else if (name == "format") {
      project.Format = StringOf(errorAt, node, name);
      if (!OutputFormatNamed(*project.Format)) {
        throw errorAt(node.source(), "format: unknown format \"" + *project.Format + "\"");
      }
    } else if (name == "fail-on") {
      // An empty array still sets FailOn, to no kinds, which differs from leaving the key out.
      project.FailOn = StringsOf(errorAt, node, name);
      for (std::size_t i = 0; i < project.FailOn->size(); ++i) {
        const auto kind = FindingKindNamed((*project.FailOn)[i]);
        // A kind that exists but has no counter is refused as well, with the same message as an
        // unknown name.
        if (!kind || KindRow(*kind).Counter == nullptr) {
          throw errorAt(node.as_array()->get(i)->source(),
                        "fail-on: unknown kind \"" + (*project.FailOn)[i] + "\"");
        }
      }
    } else if (name == "files") {
      project.Files = StringsOf(errorAt, node, name);
    } else {
      throw errorAt(key.source(), "unknown key \"" + name + "\"");
    }
  }
  return project;
}

std::vector<std::string> FilesMatching(const TProjectFile& project) {
  std::vector<std::string> files;
  for (const std::string& pattern : project.Files.value_or(std::vector<std::string>())) {
    // A plain path is a file named: one that is not there is told so by the
    // run, as a file named on the command line is.
    if (pattern.find_first_of("*?") == std::string::npos) {
      files.push_back(project.Folder + pattern);
      continue;
    }
    // Each name of the pattern matched in turn, from the project's folder.
    std::vector<std::string> found{project.Folder};
    std::size_t from = 0;
    while (from <= pattern.size() && !found.empty()) {
      const std::size_t slash = pattern.find('/', from);
      const std::string part =
          pattern.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      const bool last = slash == std::string::npos;
      std::vector<std::string> next;
      for (const std::string& prefix : found) {
        if (part.find_first_of("*?") == std::string::npos) {
          // Added without a look at the disk: if it is not there, opening the folder or the
          // regular-file test below drops it.
          next.push_back(prefix + part + (last ? "" : "/"));
          continue;
        }
        std::error_code error;
        const std::filesystem::path folder = PathOf(prefix.empty() ? "." : prefix);
        // A folder that cannot be opened sets error and adds no names, rather than ending the run
        // with an exception.
        for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
          const std::string name = Utf8Of(entry->path().filename());
          // Names beginning with a dot match only a part that begins with one itself, as in a
          // shell. The part holds a wildcard here, so it is not empty.
          if (name.front() == '.' && part.front() != '.') continue;
          if (Matches(part, name)) next.push_back(prefix + name + (last ? "" : "/"));
        }
      }
      found = std::move(next);
      if (last) break;
      from = slash + 1;
    }
    for (const std::string& path : found) {
      std::error_code error;
      if (std::filesystem::is_regular_file(PathOf(path), error)) files.push_back(path);
    }
  }
  // Directory order is unspecified, so sorting keeps runs alike. It also brings equal names
  // together, which unique needs to remove a file that two patterns matched.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  return files;
}

}  // namespace kestrine
