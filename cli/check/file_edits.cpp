#include "check/file_edits.h"

#include <algorithm>

namespace kestrine {

std::string WithEdits(std::string_view bytes, std::vector<TFileEdit> edits) {
  std::stable_sort(edits.begin(), edits.end(), [](const TFileEdit& a, const TFileEdit& b) {
    return a.Replaced.From < b.Replaced.From;
  });
  std::string edited;
  edited.reserve(bytes.size());
  std::int64_t done = 0;
  const auto size = static_cast<std::int64_t>(bytes.size());
  for (const TFileEdit& edit : edits) {
    const std::int64_t from = std::min(edit.Replaced.From, size);
    const std::int64_t to = std::min(std::max(edit.Replaced.To, from), size);
    if (from < done) continue;
    edited.append(
        bytes.substr(static_cast<std::size_t>(done), static_cast<std::size_t>(from - done)));
    edited.append(edit.Bytes);
    done = to;
  }
  edited.append(bytes.substr(static_cast<std::size_t>(done)));
  return edited;
}

}  // namespace kestrine
