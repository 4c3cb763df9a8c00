// Language files at the edges of the window's rules, for tests that hold
// kestrine-lint's panes against the window's.
#pragma once

#include <string>
#include <vector>

namespace kestrine::testing {

struct TLintFixture {
  const char* Name;
  std::string Bytes;
};

void PrintTo(const TLintFixture& fixture, std::ostream* out);

const std::vector<TLintFixture>& PaneFixtures();

// Every built-in reference name once, "Name=text", each line ended by CR LF.
std::string CompleteLanguageFile();

}  // namespace kestrine::testing
