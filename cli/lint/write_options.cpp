/*
 * Binds each write option to its test, rewriter and refusal, and looks for the first one the
 * settings turn on, --fix before --sync.
 */
#include "lint/write_options.h"

namespace kestrine {

const TWriteOption WriteOptions[2] = {
    {"--fix", [](const TLintSettings& settings) { return settings.Fix.has_value(); }, FixesOf,
     "FILE \"-\" (standard input) cannot be fixed in place; --fix --diff shows the fixes."},
    {"--sync", [](const TLintSettings& settings) { return settings.Sync; }, KeyOrderOf,
     "FILE \"-\" (standard input) cannot be synced in place; --sync --diff shows the change."},
};

const TWriteOption* WriteOptionAsked(const TLintSettings& settings) {
  for (const TWriteOption& option : WriteOptions) {
    // Points into the static table, so the caller frees nothing.
    if (option.Asked(settings)) return &option;
  }
  return nullptr;
}

}  // namespace kestrine
