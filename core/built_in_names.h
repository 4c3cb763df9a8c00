#pragma once

#include <vector>

#include "narrow_text.h"

namespace kestrine {

// The reference names of the window definition's hidden list, in its order,
// for programs that run the check without the window.
const std::vector<TNarrowText>& BuiltInReferenceNames();

}  // namespace kestrine
