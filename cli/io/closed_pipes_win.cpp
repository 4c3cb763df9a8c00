#include "io/closed_pipes.h"

namespace kestrine {

// No signal here: the write already fails.
void FailWritesToClosedPipes() {}

}  // namespace kestrine
