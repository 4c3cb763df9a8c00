// JSON written as it goes, with RapidJSON's Writer, into the output buffer:
// no document is built in memory.
#pragma once

#include <string>
#include <string_view>

#include <rapidjson/writer.h>

#include "output_buffer.h"

namespace kestrine {

// The stream RapidJSON's Writer writes to.
class TJsonOutput {
 public:
  using Ch = char;
  explicit TJsonOutput(TOutputBuffer& out) : Out(&out) {}
  void Put(char c) { Out->Put(c); }
  void Flush() {}

 private:
  TOutputBuffer* Out;
};

using TJsonWriter = rapidjson::Writer<TJsonOutput>;

// The writer copies a string's bytes as they are: text that may not be UTF-8
// (a path is any bytes) goes through this first. Each byte that does not
// belong to a well-formed character becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// A string value that may not be UTF-8.
inline void WriteAnyString(TJsonWriter& writer, std::string_view bytes) {
  const std::string valid = ValidUtf8(bytes);
  writer.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

inline void WriteString(TJsonWriter& writer, std::string_view utf8) {
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

}  // namespace kestrine
