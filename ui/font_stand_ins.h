#pragma once

namespace kestrine {

// Names fonts that stand in for the window definition's Japanese fonts where
// those are not installed. A system that has the original fonts uses them.
void InstallFontStandIns();

}  // namespace kestrine
