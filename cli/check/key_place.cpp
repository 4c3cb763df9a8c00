/*
 * Walks a line's decoded characters to its first "=" and gives that character's byte offsets.
 */
#include "check/key_place.h"

#include "check/file_characters.h"

namespace kestrine {

std::optional<TKeyPlace> KeyPlaceIn(std::string_view bytes, bool wholeLine) {
  std::optional<TKeyPlace> place;
  ForEachFileCharacter(bytes, wholeLine,
                       [&place](std::size_t start, std::size_t end, char16_t unit) {
                         if (unit == u'=') place = TKeyPlace{start, end};
                         // Ends the walk at the first, so "A=B=C" gives 1 and 2.
                         return !place;
                       });
  return place;
}

}  // namespace kestrine
