#include "lsp/document_bytes.h"

#include <memory>
#include <optional>
#include <utility>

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

// The line end that ends every row of bytes, if they all end alike.
std::optional<std::string_view> OnlyLineEnd(std::string_view bytes) {
  std::optional<std::string_view> only;
  for (std::size_t at = bytes.find_first_of("\r\n"); at != std::string_view::npos;
       at = bytes.find_first_of("\r\n", at)) {
    const std::size_t length = bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    const std::string_view end = bytes.substr(at, length);
    if (only && *only != end) return std::nullopt;
    only = end;
    at += length;
  }
  return only;
}

// The text as the editor saves it over a file whose rows all end in one way
// that is not the text's: its rows ended as the file's, and the byte-order
// mark it took off put back. None when the text's rows do not all end alike.
std::shared_ptr<const std::string> TextAsSaved(std::string_view text, std::string_view file,
                                               bool markTakenOff) {
  const std::optional<std::string_view> fileEnd = OnlyLineEnd(file);
  const std::optional<std::string_view> textEnd = OnlyLineEnd(text);
  if (!fileEnd || !textEnd || *fileEnd == *textEnd) return nullptr;
  auto saved = std::make_shared<std::string>(markTakenOff ? kByteOrderMark : "");
  saved->reserve(saved->size() + text.size() * 2);
  for (std::size_t end; (end = text.find(*textEnd)) != std::string_view::npos;) {
    saved->append(text.substr(0, end)).append(*fileEnd);
    text.remove_prefix(end + textEnd->size());
  }
  saved->append(text);
  return saved;
}

// The document checked as bytes that the text is a reading of.
std::optional<TDocumentBytes> ReadAs(std::shared_ptr<const std::string> bytes,
                                     std::string_view text) {
  auto reading = EditorReadingOf(*bytes, text);
  if (!reading) return std::nullopt;
  TDocumentBytes document;
  document.Map = std::move(reading->Map);
  document.LineEnd = reading->LineEnd;
  document.Blocks = [bytes](const TBlockSink& onBlock) {
    if (!bytes->empty()) onBlock(bytes->data(), bytes->size());
  };
  return document;
}

}  // namespace

TDocumentBytes DocumentBytes(std::string_view text, const std::optional<std::string>& path) {
  const auto bytes = path ? FileBytes(text, *path) : nullptr;
  if (bytes && *bytes != text) {
    if (auto document = ReadAs(bytes, text)) return std::move(*document);
  }
  const bool markTakenOff = path && text.substr(0, kByteOrderMark.size()) != kByteOrderMark &&
                            (bytes ? bytes->substr(0, kByteOrderMark.size()) == kByteOrderMark
                                   : FileStartsWithByteOrderMark(*path));
  if (bytes) {
    if (const auto saved = TextAsSaved(text, *bytes, markTakenOff)) {
      if (auto document = ReadAs(saved, text)) return std::move(*document);
    }
  }
  TDocumentBytes document;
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
