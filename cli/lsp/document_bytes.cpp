#include "lsp/document_bytes.h"

#include <algorithm>
#include <memory>

#include "ascii.h"
#include "file_source.h"
#include "language_file_reader.h"
#include "utf8_character.h"

namespace kestrine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// False for a file that cannot be read: the document is then its text alone.
bool FileStartsWithByteOrderMark(const std::string& path) {
  try {
    TFileSource file(path);
    char first[kByteOrderMark.size()];
    std::size_t count = 0;
    while (count < sizeof first) {
      const std::size_t read = file.Read(first + count, sizeof first - count);
      if (read == 0) break;
      count += read;
    }
    return std::string_view(first, count) == kByteOrderMark;
  } catch (const TFileError&) {
    return false;
  }
}

// Whether text is bytes as an editor decodes them: the byte-order mark taken
// off, and each run of bytes that are not UTF-8 shown as U+FFFD (once or once
// a byte); every other byte, line ends included, as it is. If so, map leads
// from the bytes to the text.
bool DecodedFrom(std::string_view bytes, std::string_view text, TOffsetMap& map) {
  std::size_t at = 0;
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark &&
      text.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
    map.Add(0, 0, false);
    at = kByteOrderMark.size();
  }
  std::size_t shownAt = 0;
  map.Add(static_cast<std::int64_t>(at), 0, true);
  while (at < bytes.size()) {
    const std::string_view rest = bytes.substr(at);
    std::size_t same = AsciiPrefixLength(rest);
    if (same == 0) {
      const auto character = Utf8CharacterAt(bytes, at);
      if (!character) {
        map.Add(static_cast<std::int64_t>(at), shownAt, false);
        while (at < bytes.size() && !Utf8CharacterAt(bytes, at)) ++at;
        if (text.substr(shownAt, kReplacement.size()) != kReplacement) return false;
        while (text.substr(shownAt, kReplacement.size()) == kReplacement) {
          shownAt += kReplacement.size();
        }
        map.Add(static_cast<std::int64_t>(at), shownAt, true);
        continue;
      }
      same = character->Length;
    }
    if (text.substr(shownAt, same) != rest.substr(0, same)) return false;
    at += same;
    shownAt += same;
  }
  return shownAt == text.size();
}

// The file's bytes when the text is what an editor made of them, which the
// text shows by a U+FFFD; none otherwise, or when the file cannot be read.
std::shared_ptr<const std::string> BytesDecodedAs(std::string_view text, const std::string& path,
                                                  TOffsetMap& map) {
  if (text.find(kReplacement) == std::string_view::npos) return nullptr;
  auto bytes = std::make_shared<std::string>();
  try {
    ReadFileBlocks(path, [&bytes, &text](const char* block, std::size_t count) {
      // A file far longer than the text cannot be what it shows.
      if (bytes->size() <= text.size() + kByteOrderMark.size()) bytes->append(block, count);
    });
  } catch (const TFileError&) {
    return nullptr;
  }
  if (DecodedFrom(*bytes, text, map)) return bytes;
  map = TOffsetMap();
  return nullptr;
}

}  // namespace

std::size_t TOffsetMap::TextOffset(std::int64_t byteOffset) const {
  if (Runs.empty()) return static_cast<std::size_t>(byteOffset);
  auto after =
      std::upper_bound(Runs.begin(), Runs.end(), byteOffset,
                       [](std::int64_t offset, const TRun& run) { return offset < run.ByteStart; });
  const TRun& found = after == Runs.begin() ? Runs.front() : *(after - 1);
  if (!found.Same || byteOffset < found.ByteStart) return found.TextStart;
  return found.TextStart + static_cast<std::size_t>(byteOffset - found.ByteStart);
}

TDocumentBytes DocumentBytes(std::string_view text, const std::optional<std::string>& path) {
  TDocumentBytes document;
  if (path) {
    if (const auto bytes = BytesDecodedAs(text, *path, document.Map)) {
      document.Blocks = [bytes](const TBlockSink& onBlock) {
        if (!bytes->empty()) onBlock(bytes->data(), bytes->size());
      };
      return document;
    }
  }
  const bool markTakenOff = path && text.substr(0, kByteOrderMark.size()) != kByteOrderMark &&
                            FileStartsWithByteOrderMark(*path);
  if (markTakenOff) {
    document.Map.Add(0, 0, false);
    document.Map.Add(static_cast<std::int64_t>(kByteOrderMark.size()), 0, true);
  }
  document.Blocks = [text, markTakenOff](const TBlockSink& onBlock) {
    if (markTakenOff) onBlock(kByteOrderMark.data(), kByteOrderMark.size());
    if (!text.empty()) onBlock(text.data(), text.size());
  };
  return document;
}

}  // namespace kestrine
