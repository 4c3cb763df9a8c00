// JSON written as it goes, with RapidJSON's Writer, into the output buffer:
// no document is built in memory.
#pragma once

#include <string>
#include <string_view>

#include <rapidjson/writer.h>

#include "byte_scan.h"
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

using TJsonWriter = rapidjson::Writer<TJsonOutput>;

// The writer copies a string's bytes as they are: text that may not be UTF-8
// (a path is any bytes) goes through this first. Each byte that does not
// belong to a well-formed character becomes U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// A string value of UTF-8 text.
inline void WriteString(TJsonWriter& writer, std::string_view utf8) {
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// A string value that may not be UTF-8.
inline void WriteAnyString(TJsonWriter& writer, std::string_view bytes) {
  WriteString(writer, ValidUtf8(bytes));
}

// A piece of a JSON string's text, escaped as the writer escapes it, without
// the quotes: for a string written a part at a time.
void AppendJsonEscaped(TOutputBuffer& out, std::string_view utf8);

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

// The same, for a writer to output: text with nothing to escape, as most is,
// is copied whole, where the writer puts a string through a character at a
// time.
inline void WriteString(TJsonWriter& writer, TJsonOutput& output, std::string_view utf8) {
  if (FirstJsonEscape(utf8) == utf8.size()) {
    // An empty raw value writes the separator before the value.
    writer.RawValue("", 0, rapidjson::kStringType);
    TOutputBuffer& out = output.Buffer();
    out.Put('"');
    out.Append(utf8);
    out.Put('"');
    return;
  }
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// A JSON string appended to out as a piece of text, for values that are
// written whole: copied when nothing in it needs escaping, else escaped by a
// writer of that one value.
class TJsonStringText {
 public:
  explicit TJsonStringText(TOutputBuffer& out) : Out(out), Output(out), Escaper(Output) {}

  void Append(std::string_view utf8) {
    if (FirstJsonEscape(utf8) == utf8.size()) {
      Out.Put('"');
      Out.Append(utf8);
      Out.Put('"');
      return;
    }
    Escaper.Reset(Output);
    Escaper.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
  }

 private:
  TOutputBuffer& Out;
  TJsonOutput Output;
  TJsonWriter Escaper;
};

// A string value that may not be UTF-8.
inline void WriteAnyString(TJsonWriter& writer, TJsonOutput& output, std::string_view bytes) {
  WriteString(writer, output, ValidUtf8(bytes));
}

}  // namespace kestrine
