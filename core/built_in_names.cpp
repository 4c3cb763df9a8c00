/*
 * Builds the name list on the first call and shares it afterwards.
 */
#include "built_in_names.h"

namespace kestrine {

const std::vector<TNarrowText>& BuiltInReferenceNames() {
  static const std::vector<TNarrowText> Names{
#include "reference_names.inc"
  };
  return Names;
}

}  // namespace kestrine
