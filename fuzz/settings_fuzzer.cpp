// The files of settings a run reads before it checks anything, on any bytes:
// a baseline (first byte even) or a project file (odd). Each is read into a
// valid result or refused with the file and the place (a baseline's message
// names them, a project file's fault carries them); never a crash. A baseline reads the same whole
// and in blocks of any size (the first byte's half); read, written out again and read back, it
// gives the same entries, and each entry accepts the finding it stands for once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "check/baseline.h"
#include "fuzz_check.h"
#include "setup/project_file.h"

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
    findings.push_back({std::string(entry.File), entry.Kind, std::string(entry.Key.Text),
                        entry.Key.WholeHash, entry.LineHash});
  }
  return findings;
}

// The baseline in bytes handed over blockSize at a time, or its error.
std::variant<TBaseline, std::string> Read(std::string_view bytes, std::size_t blockSize) {
  try {
    return TBaseline(std::string(kPath), [&](const TBlockSink& onBlock) {
      for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
        onBlock(bytes.data() + at, std::min(blockSize, bytes.size() - at));
      }
    });
  } catch (const TBaselineError& error) {
    return error.what();
  }
}

std::vector<std::int64_t> SourceLines(const TBaseline& baseline) {
  std::vector<std::int64_t> lines;
  for (const TBaselineEntry& entry : baseline.Entries()) lines.push_back(entry.SourceLine);
  return lines;
}

// blockSize: how many bytes the reader is handed at a time; however they
// come, it reads the same.
void CheckBaseline(std::string_view bytes, std::size_t blockSize) {
  auto read = Read(bytes, bytes.size() + 1);
  const auto inBlocks = Read(bytes, blockSize);
  if (const auto* error = std::get_if<std::string>(&read)) {
    CheckPlaceIn(*error);
    FUZZ_CHECK(std::get_if<std::string>(&inBlocks) && std::get<std::string>(inBlocks) == *error);
    return;
  }
  TBaseline& baseline = std::get<TBaseline>(read);
  const std::vector<TBaselineFinding> findings = Findings(baseline);
  const std::string written = FormatBaseline(findings);
  FUZZ_CHECK(std::get_if<TBaseline>(&inBlocks));
  FUZZ_CHECK(FormatBaseline(Findings(std::get<TBaseline>(inBlocks))) == written);
  FUZZ_CHECK(SourceLines(std::get<TBaseline>(inBlocks)) == SourceLines(baseline));
  const auto again = Read(written, written.size() + 1);
  FUZZ_CHECK(std::get_if<TBaseline>(&again));
  FUZZ_CHECK(FormatBaseline(Findings(std::get<TBaseline>(again))) == written);
  if (findings.empty()) return;

  // Every entry of one file accepts its finding once; then none is left.
  const std::string file = findings.back().File;
  TBaselineRun run(std::move(baseline), false);
  run.StartFile(file);
  for (const TBaselineFinding& finding : findings) {
    if (finding.File == file) {
      FUZZ_CHECK(run.Accepts(finding.Kind, finding.BaselineKey(), finding.LineHash));
    }
  }
  FUZZ_CHECK(run.Unmatched().empty());
  for (const TBaselineFinding& finding : findings) {
    if (finding.File == file) {
      FUZZ_CHECK(!run.Accepts(finding.Kind, finding.BaselineKey(), finding.LineHash));
    }
  }
}

// A project file's fault is placed on one of its lines, at a column of it.
void CheckProjectFile(std::string_view bytes) {
  const TProjectFileRead read = ParseProjectFile(std::string(kPath), bytes, std::nullopt);
  if (const auto* project = std::get_if<TProjectFile>(&read)) {
    FUZZ_CHECK(project->Path == kPath);
    return;
  }
  const TSetupError& error = std::get<TSetupError>(read);
  FUZZ_CHECK(error.Fault == TSetupFault::ProjectFile && error.Path == kPath);
  FUZZ_CHECK(error.Line >= 1 && error.Column >= 1 && !error.Reason.empty());
  CheckPlaceIn(PlaceOf(error) + ": " + error.Reason);
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    kestrine::fuzz::CheckBaseline(bytes, std::size_t{data[0]} / 2 + 1);
  } else {
    kestrine::fuzz::CheckProjectFile(bytes);
  }
  return 0;
}
