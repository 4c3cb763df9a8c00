/*
 * Joins path, line and column with colons; a column without a line is left out.
 */
#include "setup/setup_error.h"

namespace kestrine {

std::string PlaceOf(const TSetupError& error) {
  std::string place = error.Path;
  if (error.Line > 0) place += ":" + std::to_string(error.Line);
  if (error.Line > 0 && error.Column > 0) place += ":" + std::to_string(error.Column);
  return place;
}

}  // namespace kestrine
