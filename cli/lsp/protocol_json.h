// The protocol's structures as the server reads them from a client's JSON
// (a member, a text, a number or a position, each none when the message does
// not have it as it should be) and as it writes them (a range, a location, a
// text edit).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <rapidjson/document.h>

#include "io/output_buffer.h"
#include "lsp/text_positions.h"
#include "report/json_writer.h"

namespace kestrine {

using TJson = rapidjson::Value;

// A member of an object, if the value is one and has it.
inline const TJson* Member(const TJson* object, const char* name) {
  if (object == nullptr || !object->IsObject()) return nullptr;
  const auto found = object->FindMember(name);
  return found == object->MemberEnd() ? nullptr : &found->value;
}

inline std::optional<std::string_view> StringOf(const TJson* value) {
  if (value == nullptr || !value->IsString()) return std::nullopt;
  return std::string_view(value->GetString(), value->GetStringLength());
}

inline std::optional<std::int64_t> IntegerOf(const TJson* value) {
  if (value == nullptr || !value->IsInt64()) return std::nullopt;
  return value->GetInt64();
}

inline std::optional<TPosition> PositionIn(const TJson* value) {
  const auto line = IntegerOf(Member(value, "line"));
  const auto character = IntegerOf(Member(value, "character"));
  if (!line || !character || *line < 0 || *character < 0) return std::nullopt;
  return TPosition{*line, *character};
}

// {"start":{"line":..,"character":..},"end":{..}}, the one way a range is
// written: appended as text, for a message of many (a document's
// diagnostics), or as the writer's value.
void AppendRange(TOutputBuffer& out, const TRange& range);
void WriteRange(TJsonWriter& writer, const TRange& range);

// {"line":..,"character":..}
void WritePosition(TJsonWriter& writer, const TPosition& position);

// {"uri":..,"range":..}
void WriteLocation(TJsonWriter& writer, std::string_view uri, const TRange& range);

// {"range":..,"newText":..}
void WriteTextEdit(TJsonWriter& writer, const TRange& range, std::string_view newText);

}  // namespace kestrine
