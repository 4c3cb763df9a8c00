#pragma once

#include <ostream>

#include "pane_collector.h"

namespace kestrine {

// The panes as the window shows them: for each pane, in the window's order,
// "== " and its caption, then its lines. Nothing else.
void WritePanes(std::ostream& out, const TPanes& panes);

}  // namespace kestrine
