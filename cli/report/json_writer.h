// JSON written as it goes, with RapidJSON's Writer, into the output buffer:
// no document is built in memory.
#pragma once

#include <string>
#include <string_view>

#include <rapidjson/writer.h>

#include "io/output_buffer.h"

namespace kestrine {

// The stream RapidJSON's Writer writes to.
class TJsonOutput {
 public:
  using Ch = char;
  explicit TJsonOutput(TOutputBuffer& out) : Out(&out) {}
  void Put(char c) { Out->Put(c); }
  void Flush() {}
  TOutputBuffer& Buffer() { return *Out; }

 private:
  TOutputBuffer* Out;
};

// RapidJSON's Writer, which also lets a value be appended to its buffer as
// text: a string with nothing to escape is copied whole, where the writer
// would put it through a character at a time.
class TJsonWriter : public rapidjson::Writer<TJsonOutput> {
 public:
  explicit TJsonWriter(TJsonOutput& output) : Writer(output) {}
  // Starts a value of the type given, the separator before it written, for
  // its text to be appended to Buffer().
  TOutputBuffer& StartRaw(rapidjson::Type type) {
    // An empty raw value writes the separator before the value.
    RawValue("", 0, type);
    return os_->Buffer();
  }
};

// A JSON string's text without its quotes: copied when nothing in it needs
// escaping, as most texts, else escaped as the writer escapes it.
void AppendJsonEscaped(TOutputBuffer& out, std::string_view utf8);
std::string JsonEscaped(std::string_view utf8);

// A JSON string of UTF-8 text, quotes included.
inline void AppendJsonString(TOutputBuffer& out, std::string_view utf8) {
  out.Put('"');
  AppendJsonEscaped(out, utf8);
  out.Put('"');
}
inline std::string JsonString(std::string_view utf8) {
  return '"' + JsonEscaped(utf8) + '"';
}

// The writer copies a string's bytes as they are: text that may not be UTF-8
// (a path is any bytes) goes through this first. Each byte that does not
// belong to a well-formed character becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// A string value of UTF-8 text.
inline void WriteString(TJsonWriter& writer, std::string_view utf8) {
  AppendJsonString(writer.StartRaw(rapidjson::kStringType), utf8);
}

// A string value that may not be UTF-8.
inline void WriteAnyString(TJsonWriter& writer, std::string_view bytes) {
  WriteString(writer, ValidUtf8(bytes));
}

// A JSON string of UTF-8 text that comes a part at a time (forEachPart hands
// each part to the function it is given), quotes included.
template <typename TForEachPart>
void AppendJsonStringOfParts(TOutputBuffer& out, TForEachPart&& forEachPart) {
  out.Put('"');
  forEachPart([&out](std::string_view part) {
    AppendJsonEscaped(out, part);
    out.EndRecord();
  });
  out.Put('"');
}

}  // namespace kestrine
