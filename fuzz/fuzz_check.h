// What a fuzz target asserts: a broken rule stops the run at once, naming the
// rule, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kestrine::fuzz {

[[noreturn]] inline void FailCheck(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: rule broken: %s\n", file, line, rule);
  std::abort();
}

}  // namespace kestrine::fuzz

#define FUZZ_CHECK(rule) ((rule) ? void(0) : ::kestrine::fuzz::FailCheck(#rule, __FILE__, __LINE__))
