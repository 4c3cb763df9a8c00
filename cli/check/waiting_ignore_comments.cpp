/*
 * Finds the first waiting comment that covers a kind, and marks it so that Close does not report
 * it as unused.
 */
#include "check/waiting_ignore_comments.h"

namespace kestrine {

const TWaitingIgnoreComment* TWaitingIgnoreComments::Silencing(TFindingKind kind) {
  if (!About) return nullptr;
  for (TWaitingIgnoreComment& comment : Waiting) {
    if (!comment.Kinds[KindIndex(kind)]) continue;
    comment.Used = true;
    return &comment;
  }
  return nullptr;
}

}  // namespace kestrine
