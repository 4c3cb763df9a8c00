/*
 * Builds the framing header and the error reply, which goes through Reply and so comes back
 * framed.
 */
#include "lsp/rpc_messages.h"

namespace kestrine {

std::string FrameHeader(std::size_t bodySize) {
  return "Content-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

std::string Framed(std::string body) {
  // The size is taken before the insertion, so it counts the body alone: {} gives 2.
  body.insert(0, FrameHeader(body.size()));
  return body;
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message) {
  return Reply(id, "error", [&](TJsonWriter& writer) {
    writer.StartObject();
    writer.Key("code");
    writer.Int(static_cast<int>(code));
    writer.Key("message");
    WriteString(writer, message);
    writer.EndObject();
  });
}

}  // namespace kestrine
