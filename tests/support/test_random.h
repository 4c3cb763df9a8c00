#pragma once

#include <cstdint>

namespace kestrine::testing {

// A fixed sequence of pseudo-random numbers: the same cases on every run and
// every system, so that a failing round can be named and run again.
class TTestRandom {
 public:
  explicit TTestRandom(std::uint64_t seed) : State(seed) {}

  unsigned Next() {
    State = State * 6364136223846793005u + 1442695040888963407u;
    return static_cast<unsigned>(State >> 33);
  }

 private:
  std::uint64_t State;
};

}  // namespace kestrine::testing
