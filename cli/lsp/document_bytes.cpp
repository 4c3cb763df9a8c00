#include "lsp/document_bytes.h"

#include <memory>

#include "file_source.h"
#include "language_file_reader.h"
#include "lsp/editor_decoding.h"

namespace kestrine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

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

// The file's bytes, when there are few enough for the text to be what an
// editor read of them; none when it cannot be read.
std::shared_ptr<const std::string> FileBytes(std::string_view text, const std::string& path) {
  // An editor's line ends may take half the bytes of the file's.
  const std::size_t most = 2 * text.size() + kByteOrderMark.size();
  auto bytes = std::make_shared<std::string>();
  try {
    ReadFileBlocks(path, [&](const char* block, std::size_t count) {
      if (bytes->size() <= most) bytes->append(block, count);
    });
  } catch (const TFileError&) {
    return nullptr;
  }
  if (bytes->size() > most) return nullptr;
  return bytes;
}

}  // namespace

TDocumentBytes DocumentBytes(std::string_view text, const std::optional<std::string>& path) {
  TDocumentBytes document;
  const auto bytes = path ? FileBytes(text, *path) : nullptr;
  if (bytes && *bytes != text) {
    if (auto reading = EditorReadingOf(*bytes, text)) {
      document.Map = std::move(reading->Map);
      document.LineEnd = reading->LineEnd;
      document.Blocks = [bytes](const TBlockSink& onBlock) {
        if (!bytes->empty()) onBlock(bytes->data(), bytes->size());
      };
      return document;
    }
  }
  const bool markTakenOff = path && text.substr(0, kByteOrderMark.size()) != kByteOrderMark &&
                            (bytes ? bytes->substr(0, kByteOrderMark.size()) == kByteOrderMark
                                   : FileStartsWithByteOrderMark(*path));
  if (markTakenOff) {
    document.Map.Add(0, 0, TOffsetMap::TRun::Other);
    document.Map.Add(static_cast<std::int64_t>(kByteOrderMark.size()), 0, TOffsetMap::TRun::Same);
  }
  document.Blocks = [text, markTakenOff](const TBlockSink& onBlock) {
    if (markTakenOff) onBlock(kByteOrderMark.data(), kByteOrderMark.size());
    if (!text.empty()) onBlock(text.data(), text.size());
  };
  return document;
}

}  // namespace kestrine
