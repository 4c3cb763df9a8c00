#include "setup/each_file_once.h"

#include <set>
#include <utility>

#include "file_error.h"
#include "io/file_identity.h"

namespace kestrine {

std::vector<std::string> EachFileOnce(const std::vector<std::string>& files) {
  std::vector<std::string> once;
  std::set<std::pair<std::uint64_t, std::uint64_t>> regular;
  std::set<std::string> missing;
  for (const std::string& path : files) {
    // A stream named twice is refused where it is read, and a file that
    // cannot be told is reported as it is named: only a regular file seen
    // before, or one not there named the same way again, is dropped.
    TFileFacts facts;
    try {
      facts = FactsOf(path);
    } catch (const TFileError&) {
      facts.Kind = TFileKind::Other;
    }
    if (facts.Kind == TFileKind::Regular && facts.Identity &&
        !regular.emplace(facts.Identity->Device, facts.Identity->Number).second) {
      continue;
    }
    if (facts.Kind == TFileKind::Missing && !missing.insert(path).second) continue;
    once.push_back(path);
  }
  return once;
}

}  // namespace kestrine
