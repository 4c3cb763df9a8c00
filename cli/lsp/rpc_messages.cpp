#include "lsp/rpc_messages.h"

namespace kestrine {

std::string Framed(std::string_view body) {
  std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  framed += body;
  return framed;
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message) {
  rapidjson::StringBuffer body;
  TRpcWriter writer(body);
  writer.StartObject();
  writer.Key("jsonrpc");
  writer.String("2.0");
  writer.Key("id");
  writer.RawValue(id.data(), id.size(), rapidjson::kObjectType);
  writer.Key("error");
  writer.StartObject();
  writer.Key("code");
  writer.Int(static_cast<int>(code));
  writer.Key("message");
  WriteText(writer, message);
  writer.EndObject();
  writer.EndObject();
  return Framed(std::string_view(body.GetString(), body.GetSize()));
}

}  // namespace kestrine
