// A baseline file of any bytes is read into entries, or refused with a
// message that names the file and the line; never a crash. What it reads,
// written out again and read back, gives the same entries, and each entry
// accepts the finding it stands for and then no other.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "check/baseline.h"
#include "fuzz_check.h"

namespace kestrine::fuzz {
namespace {

constexpr const char* kPath = "fuzz.baseline";

std::vector<TBaselineFinding> Findings(const TBaseline& baseline) {
  std::vector<TBaselineFinding> findings;
  for (const TBaselineEntry& entry : baseline.Entries()) {
    findings.push_back(
        {std::string(entry.File), entry.Kind, std::string(entry.Key), entry.LineHash});
  }
  return findings;
}

void CheckBaseline(std::string_view bytes) {
  std::optional<TBaseline> baseline;
  try {
    baseline.emplace(kPath, std::string(bytes));
  } catch (const TBaselineError& error) {
    const std::string message = error.what();
    FUZZ_CHECK(message.rfind(std::string(kPath) + ":", 0) == 0);
    FUZZ_CHECK(message.find(": ", std::string_view(kPath).size() + 1) != std::string::npos);
    return;
  }
  const std::vector<TBaselineFinding> findings = Findings(*baseline);
  const std::string written = FormatBaseline(findings);
  const TBaseline again(kPath, written);
  FUZZ_CHECK(again.Entries().size() == findings.size());
  FUZZ_CHECK(FormatBaseline(Findings(again)) == written);

  TBaselineRun run(std::move(baseline), false);
  std::string file;
  for (const TBaselineFinding& finding : findings) {
    if (finding.File != file) {
      file = finding.File;
      run.StartFile(file);
    }
  }
  // Every entry of the last file accepts its finding once; then none is left.
  if (findings.empty()) return;
  run.StartFile(file);
  std::size_t entries = 0;
  for (const TBaselineFinding& finding : findings) {
    if (finding.File != file) continue;
    ++entries;
    FUZZ_CHECK(run.Take(finding.Kind, finding.Key, finding.LineHash));
  }
  FUZZ_CHECK(run.Unmatched().empty());
  for (const TBaselineFinding& finding : findings) {
    if (finding.File == file) FUZZ_CHECK(!run.Take(finding.Kind, finding.Key, finding.LineHash));
  }
  FUZZ_CHECK(entries > 0);
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestrine::fuzz::CheckBaseline(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
