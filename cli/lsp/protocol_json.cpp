/*
 * Writes the protocol's positions, ranges, locations and text edits as JSON. A range is composed
 * as raw text straight in the output buffer, while the other structures go through the writer
 * member by member and take their range from WriteRange.
 */
#include "lsp/protocol_json.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace kestrine {

void AppendRange(TOutputBuffer& out, const TRange& range) {
  // Composed in place: a document's diagnostics carry tens of thousands of
  // ranges. Four numbers and the names fit with room to spare.
  constexpr std::size_t kRoom = 192;
  // The fixed text is 61 bytes and four numbers take at most 80, so 141 of the 192 are used at
  // most. A longer name or another member has to be counted against kRoom.
  char* at = out.Room(kRoom);
  const auto put = [&at](const auto& literal) {
    // The end less one leaves out the literal's closing zero byte.
    at = std::copy(std::begin(literal), std::end(literal) - 1, at);
  };
  // The longest value, -9223372036854775808, is 20 characters, so to_chars cannot run out of room.
  const auto number = [&at](std::int64_t value) { at = std::to_chars(at, at + 20, value).ptr; };
  put("{\"start\":{\"line\":");
  number(range.Start.Line);
  put(",\"character\":");
  number(range.Start.Character);
  put("},\"end\":{\"line\":");
  number(range.End.Line);
  put(",\"character\":");
  number(range.End.Character);
  put("}}");
  out.Commit(at);
}

void WriteRange(TJsonWriter& writer, const TRange& range) {
  AppendRange(writer.StartRaw(rapidjson::kObjectType), range);
}

void WritePosition(TJsonWriter& writer, const TPosition& position) {
  writer.StartObject();
  writer.Key("line");
  writer.Int64(position.Line);
  writer.Key("character");
  writer.Int64(position.Character);
  writer.EndObject();
}

void WriteLocation(TJsonWriter& writer, std::string_view uri, const TRange& range) {
  writer.StartObject();
  writer.Key("uri");
  WriteString(writer, uri);
  writer.Key("range");
  WriteRange(writer, range);
  writer.EndObject();
}

void WriteTextEdit(TJsonWriter& writer, const TRange& range, std::string_view newText) {
  writer.StartObject();
  writer.Key("range");
  WriteRange(writer, range);
  writer.Key("newText");
  WriteString(writer, newText);
  writer.EndObject();
}

}  // namespace kestrine
