// The files of settings a run reads before it checks anything, on any bytes:
// a baseline (first byte even) or a project file (odd). Each is read into a
// valid result or refused with a message that names the file and the place;
// never a crash. A baseline read, written out again and read back, gives the
// same entries, and each entry accepts the finding it stands for once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/project_file.h"
#include "check/baseline.h"
#include "fuzz_check.h"

namespace kestrine::fuzz {
namespace {

constexpr std::string_view kPath = "fuzz.settings";

// "fuzz.settings:LINE: ..." or "fuzz.settings:LINE:COLUMN: ...".
void CheckPlaceIn(const std::string& message) {
  FUZZ_CHECK(message.rfind(std::string(kPath) + ":", 0) == 0);
  FUZZ_CHECK(message.size() > kPath.size() + 1 && message[kPath.size() + 1] >= '0' &&
             message[kPath.size() + 1] <= '9');
  FUZZ_CHECK(message.find(": ", kPath.size() + 1) != std::string::npos);
}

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
    baseline.emplace(std::string(kPath), std::string(bytes));
  } catch (const TBaselineError& error) {
    return CheckPlaceIn(error.what());
  }
  const std::vector<TBaselineFinding> findings = Findings(*baseline);
  const std::string written = FormatBaseline(findings);
  const TBaseline again(std::string(kPath), written);
  FUZZ_CHECK(FormatBaseline(Findings(again)) == written);
  if (findings.empty()) return;

  // Every entry of one file accepts its finding once; then none is left.
  const std::string file = findings.back().File;
  TBaselineRun run(std::move(baseline), false);
  run.StartFile(file);
  for (const TBaselineFinding& finding : findings) {
    if (finding.File == file) FUZZ_CHECK(run.Take(finding.Kind, finding.Key, finding.LineHash));
  }
  FUZZ_CHECK(run.Unmatched().empty());
  for (const TBaselineFinding& finding : findings) {
    if (finding.File == file) FUZZ_CHECK(!run.Take(finding.Kind, finding.Key, finding.LineHash));
  }
}

void CheckProjectFile(std::string_view bytes) {
  try {
    const TProjectFile project = ParseProjectFile(std::string(kPath), bytes);
    FUZZ_CHECK(project.Path == kPath);
  } catch (const TProjectFileError& error) {
    CheckPlaceIn(error.what());
  }
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    kestrine::fuzz::CheckBaseline(bytes);
  } else {
    kestrine::fuzz::CheckProjectFile(bytes);
  }
  return 0;
}
