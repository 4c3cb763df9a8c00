#include "report/finding_words.h"

#include <stdexcept>

#include <fmt/format.h>

#include "check/unicode_text.h"
#include "shown_text.h"

namespace kestrine {
namespace {

void AppendText(std::string& out, std::string_view text, TWordsStyle style) {
  if (style == TWordsStyle::Shown) return AppendShown(out, text);
  out.append(text);
}

// A text cut at the bound of what a finding quotes ends with "...", and its
// whole length where it is known.
void AppendQuoted(std::string& out, const TQuoted& quoted, TWordsStyle style) {
  AppendText(out, quoted.Text, style);
  if (!quoted.Cut) return;
  out += "...";
  if (quoted.WholeLength > 0) out += fmt::format(" ({} bytes in all)", quoted.WholeLength);
}

void AppendNumber(std::string& out, std::int64_t number) {
  const fmt::format_int digits(number);
  out.append(digits.data(), digits.size());
}

// One argument a template may name: how to tell it is there, and how to
// write it. A number may be written with its noun ("{count|byte|bytes}").
struct TArgumentRow {
  std::string_view Name;
  const TQuoted* (*Quoted)(const TFindingArgs&);
  std::int64_t (*Number)(const TFindingArgs&);
  void (*Write)(std::string& out, const TFindingArgs& args, TWordsStyle style);
};

#define KESTRINE_QUOTED(field) \
  [](const TFindingArgs& a) -> const TQuoted* { return &a.field; }, nullptr, nullptr
#define KESTRINE_NUMBER(field) \
  nullptr, [](const TFindingArgs& a) -> std::int64_t { return a.field; }, nullptr

const TArgumentRow ArgumentRows[] = {
    {"key", [](const TFindingArgs& a) -> const TQuoted* { return a.Key ? &*a.Key : nullptr; },
     nullptr, nullptr},
    {"text", KESTRINE_QUOTED(Text)},
    {"reference", KESTRINE_QUOTED(Reference)},
    {"was", KESTRINE_QUOTED(Was)},
    {"entry-key", KESTRINE_QUOTED(EntryKey)},
    {"detail", KESTRINE_QUOTED(Detail)},
    {"reference-detail", KESTRINE_QUOTED(ReferenceDetail)},
    {"first-line", KESTRINE_NUMBER(FirstLine)},
    {"baseline-line", KESTRINE_NUMBER(BaselineLine)},
    {"column", KESTRINE_NUMBER(Column)},
    {"other-column", KESTRINE_NUMBER(OtherColumn)},
    {"more", KESTRINE_NUMBER(More)},
    {"count", KESTRINE_NUMBER(Count)},
    {"cr-lf", KESTRINE_NUMBER(CrLf)},
    {"cr", KESTRINE_NUMBER(CrAlone)},
    {"lf", KESTRINE_NUMBER(LfAlone)},
    {"name", nullptr, nullptr,
     [](std::string& out, const TFindingArgs& a, TWordsStyle style) {
       AppendText(out, a.Name, style);
     }},
    {"byte", nullptr, nullptr,
     [](std::string& out, const TFindingArgs& a, TWordsStyle) {
       out += ByteName(static_cast<unsigned char>(a.Byte));
     }},
    {"code-point", nullptr, nullptr,
     [](std::string& out, const TFindingArgs& a, TWordsStyle) {
       out += CodePointName(a.CodePoint);
     }},
    {"character", nullptr, nullptr,
     [](std::string& out, const TFindingArgs& a, TWordsStyle style) {
       AppendText(out, CharacterName(a.CodePoint), style);
     }},
    {"shown", nullptr, nullptr,
     [](std::string& out, const TFindingArgs& a, TWordsStyle style) {
       if (!a.Shown) {
         out += "nothing";
         return;
       }
       out += '\'';
       AppendText(out, *a.Shown, style);
       out += '\'';
     }},
};

#undef KESTRINE_QUOTED
#undef KESTRINE_NUMBER

const TArgumentRow& ArgumentNamed(std::string_view name) {
  for (const TArgumentRow& row : ArgumentRows) {
    if (row.Name == name) return row;
  }
  // The rows' templates are the program's own: a name not in the table is a
  // fault of the program, found by the test that writes every row.
  throw std::logic_error("a finding's template names no argument \"" + std::string(name) + "\"");
}

// "{name|one|many}" taken apart: the name, and the nouns if any.
struct TPlaceholder {
  std::string_view Name, One, Many;
};

TPlaceholder PlaceholderOf(std::string_view inside) {
  TPlaceholder placeholder;
  const std::size_t bar = inside.find('|');
  placeholder.Name = inside.substr(0, bar);
  if (bar == std::string_view::npos) return placeholder;
  const std::size_t second = inside.find('|', bar + 1);
  placeholder.One = inside.substr(bar + 1, second - bar - 1);
  placeholder.Many = second == std::string_view::npos ? placeholder.One : inside.substr(second + 1);
  return placeholder;
}

bool IsThere(const TArgumentRow& row, const TFindingArgs& args) {
  if (row.Quoted) {
    const TQuoted* quoted = row.Quoted(args);
    return quoted != nullptr && !quoted->Empty();
  }
  if (row.Number) return row.Number(args) != 0;
  return true;
}

void WritePlaceholder(std::string& out, const TPlaceholder& placeholder, const TFindingArgs& args,
                      TWordsStyle style) {
  const TArgumentRow& row = ArgumentNamed(placeholder.Name);
  if (row.Quoted) {
    if (const TQuoted* quoted = row.Quoted(args)) AppendQuoted(out, *quoted, style);
  } else if (row.Number) {
    const std::int64_t number = row.Number(args);
    AppendNumber(out, number);
    if (!placeholder.One.empty()) {
      out += ' ';
      out += number == 1 ? placeholder.One : placeholder.Many;
    }
  } else {
    row.Write(out, args, style);
  }
}

// Whether every argument the part names is there.
bool AllThere(std::string_view part, const TFindingArgs& args) {
  for (std::size_t open = part.find('{'); open != std::string_view::npos;
       open = part.find('{', open + 1)) {
    const std::size_t close = part.find('}', open);
    const TPlaceholder placeholder = PlaceholderOf(part.substr(open + 1, close - open - 1));
    if (!IsThere(ArgumentNamed(placeholder.Name), args)) return false;
  }
  return true;
}

}  // namespace

void AppendQuotedText(std::string& out, const TQuoted& quoted, TWordsStyle style) {
  AppendQuoted(out, quoted, style);
}

void AppendWords(std::string& out, std::string_view pattern, const TFindingArgs& args,
                 TWordsStyle style) {
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t special = pattern.find_first_of("{[", at);
    out.append(pattern.substr(at, special - at));
    if (special == std::string_view::npos) return;
    if (pattern[special] == '[') {
      const std::size_t close = pattern.find(']', special);
      const std::string_view part = pattern.substr(special + 1, close - special - 1);
      if (AllThere(part, args)) AppendWords(out, part, args, style);
      at = close + 1;
      continue;
    }
    const std::size_t close = pattern.find('}', special);
    WritePlaceholder(out, PlaceholderOf(pattern.substr(special + 1, close - special - 1)), args,
                     style);
    at = close + 1;
  }
}

void AppendFindingWords(std::string& out, const TFindingView& finding, TWordsStyle style) {
  AppendWords(out, finding.Row().Template, finding.Args, style);
}

std::string FindingWords(const TFindingView& finding, TWordsStyle style) {
  std::string words;
  AppendFindingWords(words, finding, style);
  return words;
}

std::string FixTitle(const TFindingView& finding) {
  std::string title;
  AppendWords(title, finding.Row().FixTitle, finding.Args, TWordsStyle::Shown);
  return title;
}

}  // namespace kestrine
