/*
 * Gathers the generated rows, private to the unnamed namespace, into one shared definition that is
 * built on first call and refers to them without copying.
 */
#include "window_definition.h"

#include <iterator>

namespace kestrine {
namespace {

#include "main_win_rows.inc"

constexpr const char* kItems[] = {
#include "reference_names.inc"
};

}  // namespace

const TWindowDefinition& MainWinDefinition() {
  static const TWindowDefinition definition{kForm,       kComponents, std::size(kComponents),
                                            kOpenDialog, kItems,      std::size(kItems)};
  return definition;
}

}  // namespace kestrine
