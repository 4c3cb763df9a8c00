// JSON-RPC 2.0 messages as the server writes them, framed for the base layer:
// "Content-Length: N" CR LF CR LF, then the body.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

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

// The body with its header.
std::string Framed(std::string_view body);

// A request's id as JSON ("7", "\"a\""), or "null" where it could not be read.
using TRequestId = std::string;

template <typename TWriteResult>
std::string Response(const TRequestId& id, TWriteResult&& writeResult) {
  rapidjson::StringBuffer body;
  TRpcWriter writer(body);
  writer.StartObject();
  writer.Key("jsonrpc");
  writer.String("2.0");
  writer.Key("id");
  writer.RawValue(id.data(), id.size(), rapidjson::kObjectType);
  writer.Key("result");
  writeResult(writer);
  writer.EndObject();
  return Framed(std::string_view(body.GetString(), body.GetSize()));
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message);

template <typename TWriteParams>
std::string Notification(std::string_view method, TWriteParams&& writeParams) {
  rapidjson::StringBuffer body;
  TRpcWriter writer(body);
  writer.StartObject();
  writer.Key("jsonrpc");
  writer.String("2.0");
  writer.Key("method");
  WriteText(writer, method);
  writer.Key("params");
  writeParams(writer);
  writer.EndObject();
  return Framed(std::string_view(body.GetString(), body.GetSize()));
}

}  // namespace kestrine
