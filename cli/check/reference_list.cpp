/*
 * Gives the reference keys along with where they come from: the names built into the program, or
 * the key lines of another language file.
 */
#include "check/reference_list.h"

#include <string_view>
#include <unordered_set>

#include "built_in_names.h"
#include "captions.h"
#include "check/line_key_reading.h"
#include "check/line_reader.h"
#include "language_file_reader.h"

namespace kestrine {

std::string BuiltInKeyListVersion() {
  // The program title ends with the version whose keys the window carries.
  const std::string_view title = ProgramTitle;
  const std::string_view marker = "Version ";
  const auto at = title.rfind(marker);
  // A title without the marker is given whole.
  return std::string(at == std::string_view::npos ? title : title.substr(at + marker.size()));
}

TReferenceList BuiltInReferenceList() {
  return {BuiltInReferenceNames(), std::nullopt};
}

TReferenceList ReadReferenceList(const std::string& path) {
  TReferenceList list{{}, path};
  std::unordered_set<TNarrowText> seen;
  TLineReader reader;
  const auto onLine = [&](TLine& line) {
    std::optional<TNarrowText> key = ReadKeyOf(line);
    if (!key || key->empty()) return;
    // Only a key's first appearance gets past seen, so repeats add nothing and the file's order
    // stays.
    if (seen.insert(*key).second) list.Names.push_back(std::move(*key));
  };
  ReadFileBlocks(path,
                 [&](const char* bytes, std::size_t count) { reader.Feed(bytes, count, onLine); });
  // Checked once the whole file is read, since any line up to the last may give the first key.
  if (list.Names.empty()) {
    throw TReferenceError("The reference file \"" + path + "\" gives no key line");
  }
  return list;
}

}  // namespace kestrine
