// JSON-RPC 2.0 messages as the server writes them, framed for the base layer:
// "Content-Length: N" CR LF CR LF, then the body.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "io/output_buffer.h"
#include "io/program_sinks.h"
#include "report/json_writer.h"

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

// "Content-Length: N" CR LF CR LF.
std::string FrameHeader(std::size_t bodySize);

// The body with its header, put in front of it in place.
std::string Framed(std::string body);

// A request's id as JSON ("7", "\"a\""), or "null" where it could not be read.
using TRequestId = std::string;

// JSON written whole into a string by the writer.
class TJsonMessage {
 public:
  TJsonMessage() : Sink(Text), Out(Sink, "a message"), Output(Out), Json(Output) {}
  TJsonWriter& Writer() { return Json; }
  std::string Take() {
    Out.Drain();
    return std::move(Text);
  }

 private:
  std::string Text;
  TStringSink Sink;
  TOutputBuffer Out;
  TJsonOutput Output;
  TJsonWriter Json;
};

// {"jsonrpc":"2.0", the start of every message the writer writes.
inline void StartMessage(TJsonWriter& writer) {
  writer.StartObject();
  writer.Key("jsonrpc");
  writer.String("2.0");
}

// {"jsonrpc":"2.0","id":..,member:..}, framed: every answer to a request,
// its result or its error.
template <typename TWriteValue>
std::string Reply(const TRequestId& id, const char* member, TWriteValue&& writeValue) {
  TJsonMessage body;
  TJsonWriter& writer = body.Writer();
  StartMessage(writer);
  writer.Key("id");
  writer.RawValue(id.data(), id.size(), rapidjson::kObjectType);
  writer.Key(member);
  writeValue(writer);
  writer.EndObject();
  return Framed(body.Take());
}

template <typename TWriteResult>
std::string Response(const TRequestId& id, TWriteResult&& writeResult) {
  return Reply(id, "result", writeResult);
}

// A request of the server's own to the client: {"jsonrpc":"2.0","id":..,
// "method":..[,"params":..]}, framed; writeParams may be empty.
template <typename TWriteParams>
std::string ServerRequest(const std::string& id, std::string_view method,
                          const TWriteParams& writeParams) {
  TJsonMessage body;
  TJsonWriter& writer = body.Writer();
  StartMessage(writer);
  writer.Key("id");
  WriteString(writer, id);
  writer.Key("method");
  WriteString(writer, method);
  if (writeParams) {
    writer.Key("params");
    writeParams(writer);
  }
  writer.EndObject();
  return Framed(body.Take());
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message);

// A notification whose params writeParams appends to an output buffer as
// text, framed and passed on: written once to count its bytes and once to
// pass them on a block at a time, so that a message of any size is never
// held whole. writeParams ends each record it appends, so that the buffer
// stays about a block long.
template <typename TWriteParams>
void PassNotification(std::string_view method, TWriteParams&& writeParams, const TBlockPass& pass) {
  const auto write = [&](TOutputSink& sink) {
    TOutputBuffer json(sink, "a message");
    json.Append("{\"jsonrpc\":\"2.0\",\"method\":");
    AppendJsonString(json, method);
    json.Append(",\"params\":");
    writeParams(json);
    json.Put('}');
    json.Drain();
  };
  TCountingSink counted;
  write(counted);
  pass(FrameHeader(counted.Size()));
  TPassingSink passed(pass);
  write(passed);
}

}  // namespace kestrine
