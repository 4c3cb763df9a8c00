/*
 * Reads and writes the comment by which a file marks findings as meant. ReadIgnoreComment narrows
 * the line step by step: the mark, the split at the reason, the word "ignore", then the kind
 * names. The views it returns point into the line passed in, which must outlive them.
 */
#include "check/ignore_comment.h"

#include <algorithm>

#include "line_key.h"

namespace kestrine {
namespace {

constexpr std::string_view kMark = "kestrine-lint:";
constexpr std::string_view kIgnore = "ignore";
constexpr std::string_view kReasonMark = "--";

std::string_view WithoutEdgeSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

// Where "--" stands as a word of its own, if it does.
std::size_t ReasonMarkIn(std::string_view text) {
  for (std::size_t at = text.find(kReasonMark); at != std::string_view::npos;
       at = text.find(kReasonMark, at + 1)) {
    const std::size_t after = at + kReasonMark.size();
    // Blanks or the text's ends must stand on both sides, so neither "a--b" nor "---" starts a
    // reason.
    if ((at == 0 || text[at - 1] == ' ') && (after == text.size() || text[after] == ' ')) {
      return at;
    }
  }
  return std::string_view::npos;
}

}  // namespace

std::optional<TIgnoreComment> ReadIgnoreComment(std::string_view line) {
  if (!IsCommentLine(line)) return std::nullopt;
  // Most comments are for people: told apart by their first word alone.
  std::string_view said = line.substr(1);
  // For a comment of blanks alone the search gives npos, which min turns into the whole size,
  // leaving an empty view.
  said.remove_prefix(std::min(said.find_first_not_of(' '), said.size()));
  if (said.substr(0, kMark.size()) != kMark) return std::nullopt;
  said = WithoutEdgeSpaces(said.substr(kMark.size()));
  TIgnoreComment comment;
  const std::size_t reasonMark = ReasonMarkIn(said);
  comment.Clause = WithoutEdgeSpaces(said.substr(0, reasonMark));
  if (reasonMark != std::string_view::npos) {
    comment.Reason = WithoutEdgeSpaces(said.substr(reasonMark + kReasonMark.size()));
  }
  const std::string_view clause = comment.Clause;
  // The blank or end after the word keeps "ignored" from passing as "ignore".
  const bool ignore = clause.substr(0, kIgnore.size()) == kIgnore &&
                      (clause.size() == kIgnore.size() || clause[kIgnore.size()] == ' ');
  if (!ignore) {
    comment.Fault = TIgnoreComment::TFault::NotIgnore;
    return comment;
  }
  // The kinds, apart by commas or blanks.
  std::string_view names = clause.substr(kIgnore.size());
  while (!names.empty()) {
    const std::size_t end = std::min(names.find_first_of(", "), names.size());
    const std::string_view name = names.substr(0, end);
    // Takes the separator along with the name, if there is one. " width, stale" yields an empty
    // name, "width", another empty name and "stale"; the empty ones are skipped.
    names.remove_prefix(std::min(end + 1, names.size()));
    if (name.empty()) continue;
    const std::optional<TFindingKind> kind = FindingKindNamed(name);
    if (!kind) {
      comment.Fault = TIgnoreComment::TFault::UnknownKind;
      comment.UnknownName = name;
      return comment;
    }
    comment.Kinds.set(KindIndex(*kind));
  }
  if (comment.Kinds.none()) comment.Fault = TIgnoreComment::TFault::NoKind;
  return comment;
}

// For Width this writes "; kestrine-lint: ignore width -- " and the line end. Left so, it reads
// back with an empty Reason and no fault.
void AppendIgnoreComment(std::string& out, TFindingKind kind, std::string_view lineEnd) {
  out += "; ";
  out += kMark;
  out += ' ';
  out += kIgnore;
  out += ' ';
  out += KindRow(kind).Name;
  out += ' ';
  out += kReasonMark;
  out += ' ';
  out += lineEnd;
}

}  // namespace kestrine
