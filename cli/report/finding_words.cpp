/*
 * Turns a finding into its sentence by filling in the template of its row. The templates are
 * compiled together, on first use, into parts made of pieces, each either literal text or an
 * argument. Writing then walks the parts, leaves out a bracketed one that lacks an argument, and
 * appends the pieces from the finding's arguments. The pieces are views into the patterns, so the
 * patterns have to outlive them. TFindingWords sits on top and keeps the words of repeated keys by
 * their first line, so StartFile has to be called between files, or a line could get the words of
 * the file before.
 */
#include "report/finding_words.h"

#include <array>
#include <stdexcept>

#include <fmt/format.h>

#include "byte_scan.h"
#include "check/unicode_text.h"
#include "shown_text.h"

namespace kestrine {
namespace {

void AppendText(std::string& out, std::string_view text, TWordsStyle style) {
  // FirstControl gives the text's size when it finds no control character, so a text without one
  // is appended as it is in both styles.
  if (style == TWordsStyle::Shown && FirstControl(text) != text.size()) {
    return AppendShown(out, text);
  }
  out.append(text);
}

// A text cut at the bound of what a finding quotes ends with "...", and its
// whole length where it is known.
void AppendQuoted(std::string& out, const TQuoted& quoted, TWordsStyle style) {
  AppendText(out, quoted.Text, style);
  if (!quoted.Cut) return;
  // A text cut to "abc" from 5000 bytes becomes "abc... (5000 bytes in all)"; with a WholeLength
  // of 0 it stays "abc...".
  out += "...";
  if (quoted.WholeLength > 0) out += fmt::format(" ({} bytes in all)", quoted.WholeLength);
}

void AppendNumber(std::string& out, std::int64_t number) {
  const fmt::format_int digits(number);
  out.append(digits.data(), digits.size());
}

// The arguments a template may name, as it names them.
enum class TArgument {
  Key,
  Text,
  Reference,
  Was,
  EntryKey,
  Detail,
  ReferenceDetail,
  // The numbers, from here to BudgetLine, have to stay in one unbroken run: IsNumber tells them by
  // their place between these two.
  FirstLine,
  BaselineLine,
  Column,
  OtherColumn,
  More,
  Count,
  CrLf,
  CrAlone,
  LfAlone,
  Cells,
  Budget,
  BudgetLine,
  Name,
  Pattern,
  ProjectFile,
  Byte,
  CodePoint,
  Character,
  Shown,
};

struct TArgumentName {
  std::string_view Name;
  TArgument Argument;
};

// A new argument needs a row here and also a case in QuotedOf, NumberOf or WritePiece, whichever
// fits its type. Without the case it is written as 0 if it stands among the numbers, and otherwise
// as nothing.
constexpr TArgumentName ArgumentNames[] = {
    {"key", TArgument::Key},
    {"text", TArgument::Text},
    {"reference", TArgument::Reference},
    {"was", TArgument::Was},
    {"entry-key", TArgument::EntryKey},
    {"detail", TArgument::Detail},
    {"reference-detail", TArgument::ReferenceDetail},
    {"first-line", TArgument::FirstLine},
    {"baseline-line", TArgument::BaselineLine},
    {"column", TArgument::Column},
    {"other-column", TArgument::OtherColumn},
    {"more", TArgument::More},
    {"count", TArgument::Count},
    {"cr-lf", TArgument::CrLf},
    {"cr", TArgument::CrAlone},
    {"lf", TArgument::LfAlone},
    {"cells", TArgument::Cells},
    {"budget", TArgument::Budget},
    {"budget-line", TArgument::BudgetLine},
    {"name", TArgument::Name},
    {"pattern", TArgument::Pattern},
    {"project-file", TArgument::ProjectFile},
    {"byte", TArgument::Byte},
    {"code-point", TArgument::CodePoint},
    {"character", TArgument::Character},
    {"shown", TArgument::Shown},
};

TArgument ArgumentNamed(std::string_view name) {
  for (const TArgumentName& row : ArgumentNames) {
    if (row.Name == name) return row.Argument;
  }
  // The rows' templates are the program's own: a name not in the table is a
  // fault of the program, found by the test that writes every row.
  throw std::logic_error("a finding's template names no argument \"" + std::string(name) + "\"");
}

// The quoted text an argument is, if it is one.
const TQuoted* QuotedOf(TArgument argument, const TFindingArgs& args) {
  switch (argument) {
    case TArgument::Key:
      // A finding without a key gives null, the same answer as for an argument that is not a
      // quoted text. IsThere therefore checks for Key once more, and WritePiece writes nothing for
      // it.
      return args.Key ? &*args.Key : nullptr;
    case TArgument::Text:
      return &args.Text;
    case TArgument::Reference:
      return &args.Reference;
    case TArgument::Was:
      return &args.Was;
    case TArgument::EntryKey:
      return &args.EntryKey;
    case TArgument::Detail:
      return &args.Detail;
    case TArgument::ReferenceDetail:
      return &args.ReferenceDetail;
    default:
      return nullptr;
  }
}

bool IsNumber(TArgument argument) {
  return argument >= TArgument::FirstLine && argument <= TArgument::BudgetLine;
}

std::int64_t NumberOf(TArgument argument, const TFindingArgs& args) {
  switch (argument) {
    case TArgument::FirstLine:
      return args.FirstLine;
    case TArgument::BaselineLine:
      return args.BaselineLine;
    case TArgument::Column:
      return args.Column;
    case TArgument::OtherColumn:
      return args.OtherColumn;
    case TArgument::More:
      return args.More;
    case TArgument::Count:
      return args.Count;
    case TArgument::CrLf:
      return args.CrLf;
    case TArgument::CrAlone:
      return args.CrAlone;
    case TArgument::LfAlone:
      return args.LfAlone;
    case TArgument::Cells:
      // Without a width both its numbers read as 0, which IsThere takes as absent, so a bracketed
      // part that names one of them is left out.
      return args.Width ? args.Width->Cells : 0;
    case TArgument::Budget:
      return args.Width ? args.Width->Budget : 0;
    case TArgument::BudgetLine:
      return args.BudgetLine;
    default:
      return 0;
  }
}

// One piece of a template: text as it stands, or an argument ("{count|byte|
// bytes}": with the noun for one and for many).
struct TPiece {
  std::string_view Literal;
  bool IsArgument = false;
  TArgument Argument = TArgument::Key;
  // An empty One means that the argument is written without a noun.
  std::string_view One, Many;
};

// A run of pieces; one in [brackets] is written only when every argument in
// it is there.
struct TPart {
  std::vector<TPiece> Pieces;
  bool Optional = false;
};

using TCompiled = std::vector<TPart>;

// Cuts a pattern at its braces: "{count|byte|bytes} left" gives an argument with One "byte" and
// Many "bytes", then the literal " left". Each "{" needs its "}", and braces do not nest.
void CompilePieces(std::string_view pattern, std::vector<TPiece>& pieces) {
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('{', at);
    if (open != at) {
      TPiece literal;
      // With no further "{" the length is far too large and substr cuts it at the pattern's end,
      // so the literal takes all that is left.
      literal.Literal = pattern.substr(at, open - at);
      pieces.push_back(literal);
    }
    if (open == std::string_view::npos) return;
    const std::size_t close = pattern.find('}', open);
    const std::string_view inside = pattern.substr(open + 1, close - open - 1);
    TPiece piece;
    piece.IsArgument = true;
    const std::size_t bar = inside.find('|');
    piece.Argument = ArgumentNamed(inside.substr(0, bar));
    if (bar != std::string_view::npos) {
      // With a single noun, as in "{count|left}", there is no second bar: One runs to the end of
      // the argument and Many takes the same word.
      const std::size_t second = inside.find('|', bar + 1);
      piece.One = inside.substr(bar + 1, second - bar - 1);
      piece.Many = second == std::string_view::npos ? piece.One : inside.substr(second + 1);
    }
    pieces.push_back(piece);
    at = close + 1;
  }
}

// Cuts a pattern at its brackets: "a[ b {key}] c" gives a plain part, an optional one and another
// plain one. Brackets are looked for before braces and do not nest, so a template cannot hold "["
// as literal text. An empty pattern gives no parts, and so no words.
TCompiled Compile(std::string_view pattern) {
  TCompiled parts;
  std::size_t at = 0;
  while (at < pattern.size()) {
    const std::size_t open = pattern.find('[', at);
    if (open != at) {
      parts.emplace_back();
      CompilePieces(pattern.substr(at, open - at), parts.back().Pieces);
    }
    if (open == std::string_view::npos) break;
    const std::size_t close = pattern.find(']', open);
    parts.emplace_back();
    parts.back().Optional = true;
    CompilePieces(pattern.substr(open + 1, close - open - 1), parts.back().Pieces);
    at = close + 1;
  }
  return parts;
}

// Every row's template and fix title, compiled once.
struct TCompiledRows {
  // Indexed by Id and not by the row's place in FindingRows, so the rows may stand in any order,
  // but every Id has to be below kFindingRowCount.
  std::array<TCompiled, kFindingRowCount> Templates, FixTitles;
  TCompiledRows() {
    for (const TFindingRow& row : FindingRows) {
      Templates[static_cast<std::size_t>(row.Id)] = Compile(row.Template);
      FixTitles[static_cast<std::size_t>(row.Id)] = Compile(row.FixTitle);
    }
  }
};

const TCompiledRows& CompiledRows() {
  // Initialised once, even when several threads get here together. If a template names an unknown
  // argument, the exception leaves through this line and the next call tries again.
  static const TCompiledRows rows;
  return rows;
}

// An empty text and a number of 0 count as absent. Arguments that are neither, such as Name or
// Byte, always count as there, and so does Shown, which has a word of its own for being empty.
bool IsThere(const TPiece& piece, const TFindingArgs& args) {
  if (!piece.IsArgument) return true;
  if (const TQuoted* quoted = QuotedOf(piece.Argument, args)) return !quoted->Empty();
  if (piece.Argument == TArgument::Key) return false;
  if (IsNumber(piece.Argument)) return NumberOf(piece.Argument, args) != 0;
  return true;
}

void WritePiece(std::string& out, const TPiece& piece, const TFindingArgs& args,
                TWordsStyle style) {
  if (!piece.IsArgument) {
    out.append(piece.Literal);
    return;
  }
  if (const TQuoted* quoted = QuotedOf(piece.Argument, args)) {
    return AppendQuoted(out, *quoted, style);
  }
  if (IsNumber(piece.Argument)) {
    const std::int64_t number = NumberOf(piece.Argument, args);
    AppendNumber(out, number);
    if (!piece.One.empty()) {
      out += ' ';
      // Only 1 takes One; 0 takes Many, as in "0 bytes".
      out += number == 1 ? piece.One : piece.Many;
    }
    return;
  }
  switch (piece.Argument) {
    case TArgument::Name:
      return AppendText(out, args.Name, style);
    case TArgument::Pattern:
      return AppendText(out, args.Pattern, style);
    case TArgument::ProjectFile:
      return AppendText(out, args.ProjectFile, style);
    case TArgument::Byte:
      out += ByteName(static_cast<unsigned char>(args.Byte));
      return;
    case TArgument::CodePoint:
      out += CodePointName(args.CodePoint);
      return;
    case TArgument::Character:
      return AppendText(out, CharacterName(args.CodePoint), style);
    case TArgument::Shown:
      if (!args.Shown) {
        out += "nothing";
        return;
      }
      out += '\'';
      AppendText(out, *args.Shown, style);
      out += '\'';
      return;
    default:
      return;
  }
}

void Write(std::string& out, const TCompiled& parts, const TFindingArgs& args, TWordsStyle style) {
  for (const TPart& part : parts) {
    if (part.Optional) {
      // The whole part is tested before its first piece is written, so out never ends up with half
      // of an optional part.
      bool all = true;
      for (const TPiece& piece : part.Pieces) all = all && IsThere(piece, args);
      if (!all) continue;
    }
    for (const TPiece& piece : part.Pieces) WritePiece(out, piece, args, style);
  }
}

}  // namespace

void AppendQuotedText(std::string& out, const TQuoted& quoted, TWordsStyle style) {
  AppendQuoted(out, quoted, style);
}

// A finding can carry both marks, the accepted one first. Without a reason the colon and the
// quotes go too, which leaves " (suppressed)".
void AppendSetAsideMark(std::string& out, const TFindingView& finding, TWordsStyle style) {
  if (finding.Accepted) out += " (accepted)";
  if (!finding.Suppressed) return;
  out += " (suppressed";
  if (!finding.SuppressedBecause.Empty()) {
    out += ": '";
    AppendQuoted(out, finding.SuppressedBecause, style);
    out += '\'';
  }
  out += ')';
}

void AppendFindingWords(std::string& out, const TFindingView& finding, TWordsStyle style) {
  Write(out, CompiledRows().Templates[static_cast<std::size_t>(finding.Id)], finding.Args, style);
}

std::string FindingWords(const TFindingView& finding, TWordsStyle style) {
  std::string words;
  AppendFindingWords(words, finding, style);
  return words;
}

std::string FixTitle(const TFindingView& finding) {
  std::string title;
  Write(title, CompiledRows().FixTitles[static_cast<std::size_t>(finding.Id)], finding.Args,
        TWordsStyle::Shown);
  return title;
}

std::string_view TFindingWords::Of(const TFindingView& finding) {
  const std::optional<std::int64_t> firstLine = finding.FirstLine();
  Last = nullptr;
  // A repeated key's words are its key's and its first line's: kept by that
  // line.
  if (!firstLine || finding.Id != TFindingId::RepeatedKey) {
    Words.clear();
    AppendFindingWords(Words, finding, Style);
    return Words;
  }
  // StartFile leaves the table empty, so the slots are made at a file's first repeated key, and a
  // file without one goes without them.
  if (Kept.empty()) Kept.resize(kKeptSlots);
  TKept& kept = Kept[static_cast<std::size_t>(*firstLine) % kKeptSlots];
  // A fresh slot's Id is not RepeatedKey, so it fails this test and is filled whatever its
  // FirstLine says.
  if (kept.FirstLine != *firstLine || kept.Id != finding.Id) {
    kept.Id = finding.Id;
    kept.FirstLine = *firstLine;
    kept.Words.clear();
    kept.PlainForJson = -1;
    AppendFindingWords(kept.Words, finding, Style);
  }
  Last = &kept;
  return kept.Words;
}

// Call it after Of, with the same finding and before StartFile, which destroys the slot Last
// points to. For kept words the answer is stored in the slot, so repeats of a key are scanned once
// for as long as the slot is theirs. The answer can cover the key as well, since the same first
// line in a file means the same key.
bool TFindingWords::LastPlainForJson(const TFindingView& finding) {
  const auto plain = [&](std::string_view words) {
    const std::string_view key = finding.Args.Key ? finding.Args.Key->Text : std::string_view();
    return FirstJsonEscape(words) == words.size() && FirstJsonEscape(key) == key.size();
  };
  if (!Last) return plain(Words);
  if (Last->PlainForJson < 0) Last->PlainForJson = plain(Last->Words) ? 1 : 0;
  return Last->PlainForJson == 1;
}

}  // namespace kestrine
