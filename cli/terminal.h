#pragma once

namespace kestrine {

// Whether standard output is a terminal, where colour can be read.
bool StandardOutputIsTerminal();

}  // namespace kestrine
