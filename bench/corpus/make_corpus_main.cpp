// kestrine-make-corpus: writes a reproducible language file of a given size.
#include <cstdio>
#include <exception>
#include <string>

#include "built_in_names.h"
#include "corpus_writer.h"

namespace {

// Returns the exit code so that main can leave with it: 2 for a wrong command line, against 1 for
// a run that failed.
int Usage() {
  std::fputs(
      "usage: kestrine-make-corpus [--ascii] [--seed=N] SIZE FILE\n"
      "  SIZE  bytes, or with a unit: 20K, 20M, 200M (decimal)\n"
      "  --ascii  Latin text only, so every line is plain ASCII\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  kestrine::bench::TCorpusOptions options;
  std::string size, path;
  try {
    for (int i = 1; i < argc; ++i) {
      const std::string arg = argv[i];
      if (arg == "--ascii") {
        options.AsciiOnly = true;
      } else if (arg.rfind("--seed=", 0) == 0) {
        // Base 0 lets the prefix choose the notation: 16, 0x10 and 020 all give the same seed.
        // Text that does not start with a number throws into the catch below.
        options.Seed = std::stoull(arg.substr(7), nullptr, 0);
      } else if (!arg.empty() && arg[0] == '-') {
        return Usage();
      } else if (size.empty()) {
        size = arg;
      } else if (path.empty()) {
        path = arg;
      } else {
        return Usage();
      }
    }
    // SIZE is filled before FILE, so a path being present means a size is too.
    if (path.empty()) return Usage();
    options.Size = kestrine::bench::ParseSize(size);
    kestrine::bench::TCorpusWriter writer(kestrine::BuiltInReferenceNames(), options);
    writer.WriteFile(path);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "kestrine-make-corpus: %s\n", error.what());
    return 1;
  }
  return 0;
}
