// How long the long lines and texts of the bounded-memory tests of
// kestrine-lint are: the one rule for all of them.
#pragma once

#include <cstddef>

#include "check/line.h"
#include "hostile_support.h"

namespace kestrine::testing {

// Long enough that a line, or a reference text, is not held but waits in a
// temporary file, several times over, across several read blocks: all that a
// test asks of a long line where no peak proves anything more.
constexpr std::size_t kSpillingMebibytes = 4;
// A reference text is held up to the same limit as a checked line.
static_assert((kSpillingMebibytes << 20) > 2 * TLine::kMemoryLimit,
              "a line of kSpillingMebibytes must wait in a temporary file");

// The mebibytes of a long line or text: as many as the test's peak needs to
// show that the line is not held, where the peak is held; else only enough
// to wait in a file, since under the sanitizers a line of hundreds of
// mebibytes takes minutes and proves nothing more.
constexpr std::size_t LongLineMebibytes(std::size_t forThePeak) {
  return kPeakHeld ? forThePeak : kSpillingMebibytes;
}

}  // namespace kestrine::testing
