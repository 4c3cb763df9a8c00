#include "lsp/document_bytes.h"

#include "file_source.h"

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

}  // namespace

TBlockSource DocumentBytes(std::string_view text, const std::optional<std::string>& path) {
  const bool markTakenOff = path && text.substr(0, kByteOrderMark.size()) != kByteOrderMark &&
                            FileStartsWithByteOrderMark(*path);
  return [text, markTakenOff](const TBlockSink& onBlock) {
    if (markTakenOff) onBlock(kByteOrderMark.data(), kByteOrderMark.size());
    if (!text.empty()) onBlock(text.data(), text.size());
  };
}

}  // namespace kestrine
