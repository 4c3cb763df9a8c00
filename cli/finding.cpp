/*
 * Gives each finding kind the word the output uses, a title for people to read, and its rank as a
 * note or something graver.
 */
#include "finding.h"

namespace kestrine {

const char* FindingKindName(TFindingKind kind) {
  // There is no default case, so a compiler that checks switches over enums can warn of a kind
  // left without a name.
  switch (kind) {
    case TFindingKind::Ignored:
      return "ignored";
    case TFindingKind::Duplicate:
      return "duplicate";
    case TFindingKind::Missing:
      return "missing";
    case TFindingKind::Note:
      return "note";
    case TFindingKind::Empty:
      return "empty";
    case TFindingKind::Placeholders:
      return "placeholders";
    case TFindingKind::Edges:
      return "edges";
    case TFindingKind::Untranslated:
      return "untranslated";
  }
  // Reached only by a value that none of the cases lists, which then passes for a note.
  return "note";
}

const char* FindingKindTitle(TFindingKind kind) {
  switch (kind) {
    case TFindingKind::Ignored:
      return "Key not in the key list";
    case TFindingKind::Duplicate:
      return "Key given again";
    case TFindingKind::Missing:
      return "Key missing";
    case TFindingKind::Note:
      return "Note";
    case TFindingKind::Empty:
      return "Empty text";
    case TFindingKind::Placeholders:
      return "Placeholders differ from the reference";
    case TFindingKind::Edges:
      return "Blanks at the edges differ from the reference";
    case TFindingKind::Untranslated:
      return "Text left as the reference's";
  }
  return "Note";
}

bool IsNoteLevel(TFindingKind kind) {
  // Untranslated ranks with the notes, so TGithubReport shows it as a notice unless FailOn makes
  // it fail.
  return kind == TFindingKind::Note || kind == TFindingKind::Untranslated;
}

}  // namespace kestrine
