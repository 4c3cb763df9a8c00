// JSON-RPC 2.0 messages as the server writes them, framed for the base layer:
// "Content-Length: N" CR LF CR LF, then the body.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "lsp/text_positions.h"

namespace kestrine {

// The error codes of JSON-RPC and of the protocol.
enum class TRpcError : int {
  ParseError = -32700,
  InvalidRequest = -32600,
  MethodNotFound = -32601,
  InvalidParams = -32602,
  ServerNotInitialized = -32002,
  RequestCancelled = -32800,
};

using TRpcWriter = rapidjson::Writer<rapidjson::StringBuffer>;

inline void WriteText(TRpcWriter& writer, std::string_view utf8) {
  writer.String(utf8.data(), static_cast<rapidjson::SizeType>(utf8.size()));
}

// Takes a message a piece at a time.
using TPiecePass = std::function<void(std::string_view piece)>;

// JSON text made by appending, for a message of many rows (a document's
// diagnostics), where the writer's bookkeeping for every key would cost more
// than the check itself; strings are escaped by the writer all the same. The
// text is kept, only counted, or passed on a piece at a time.
class TJsonText {
 public:
  // Keeps the text.
  TJsonText() = default;
  // Counts its bytes only.
  static TJsonText Counting();
  // Passes it on a piece at a time; Flush passes the rest.
  explicit TJsonText(const TPiecePass& pass) : Pass(&pass) {}

  void Raw(std::string_view json) {
    Length += json.size();
    // An empty text may have no bytes to copy from at all.
    if (Counts || json.empty()) return;
    if (json.size() > Buffer.size() - Used) return RawBeyondRoom(json);
    std::memcpy(Buffer.data() + Used, json.data(), json.size());
    Used += json.size();
  }
  void Number(std::int64_t number);
  void String(std::string_view utf8);
  // {"start":{"line":..,"character":..},"end":{..}}: the one way a range is
  // written.
  void Range(const TRange& range);
  void Flush();

  // How many bytes were appended.
  std::size_t Size() const { return Length; }
  // What is kept, or not passed on yet.
  std::string_view Text() const { return {Buffer.data(), Used}; }

 private:
  static constexpr std::size_t kPiece = std::size_t{64} << 10;

  void RawBeyondRoom(std::string_view json);

  // Text() is its first Used bytes.
  std::string Buffer;
  std::size_t Used = 0;
  std::size_t Length = 0;
  bool Counts = false;
  const TPiecePass* Pass = nullptr;
};

void WriteRange(TRpcWriter& writer, const TRange& range);

// "Content-Length: N" CR LF CR LF.
std::string FrameHeader(std::size_t bodySize);

// The body with its header, put in front of it in place.
std::string Framed(std::string body);

// A request's id as JSON ("7", "\"a\""), or "null" where it could not be read.
using TRequestId = std::string;

// {"jsonrpc":"2.0","id":..,member:..}, framed: every answer to a request,
// its result or its error.
template <typename TWriteValue>
std::string Reply(const TRequestId& id, const char* member, TWriteValue&& writeValue) {
  rapidjson::StringBuffer body;
  TRpcWriter writer(body);
  writer.StartObject();
  writer.Key("jsonrpc");
  writer.String("2.0");
  writer.Key("id");
  writer.RawValue(id.data(), id.size(), rapidjson::kObjectType);
  writer.Key(member);
  writeValue(writer);
  writer.EndObject();
  return Framed(std::string(body.GetString(), body.GetSize()));
}

template <typename TWriteResult>
std::string Response(const TRequestId& id, TWriteResult&& writeResult) {
  return Reply(id, "result", writeResult);
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message);

// A notification whose params writeParams appends to a TJsonText, framed and
// passed on: written once to count its bytes and once to pass them on a piece
// at a time, so that a message of any size is never held whole.
template <typename TWriteParams>
void PassNotification(std::string_view method, TWriteParams&& writeParams, const TPiecePass& pass) {
  const auto write = [&](TJsonText& json) {
    json.Raw("{\"jsonrpc\":\"2.0\",\"method\":");
    json.String(method);
    json.Raw(",\"params\":");
    writeParams(json);
    json.Raw("}");
  };
  TJsonText counted = TJsonText::Counting();
  write(counted);
  pass(FrameHeader(counted.Size()));
  TJsonText passed(pass);
  write(passed);
  passed.Flush();
}

// A notification whose params are written by the writer, whole.
template <typename TWriteParams>
std::string Notification(std::string_view method, TWriteParams&& writeParams) {
  rapidjson::StringBuffer params;
  TRpcWriter writer(params);
  writeParams(writer);
  std::string message;
  PassNotification(
      method,
      [&params](TJsonText& json) {
        json.Raw(std::string_view(params.GetString(), params.GetSize()));
      },
      [&message](std::string_view piece) { message += piece; });
  return message;
}

}  // namespace kestrine
