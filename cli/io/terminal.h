#pragma once

namespace kestrine {

// Whether standard output is a terminal that shows colour.
bool StandardOutputIsTerminal();

}  // namespace kestrine
