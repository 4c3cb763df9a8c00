#include "lsp/rpc_messages.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <iterator>

#include "byte_scan.h"

namespace kestrine {

TJsonText TJsonText::Counting() {
  TJsonText counting;
  counting.Counts = true;
  return counting;
}

void TJsonText::Flush() {
  if (Pass == nullptr || Used == 0) return;
  (*Pass)(Text());
  Used = 0;
}

void TJsonText::RawBeyondRoom(std::string_view json) {
  if (Pass == nullptr) {
    Buffer.resize(std::max(Used + json.size(), 2 * Buffer.size()));
  } else {
    Flush();
    // More than a piece goes on as it is.
    if (json.size() >= kPiece) return (*Pass)(json);
    Buffer.resize(kPiece);
  }
  std::memcpy(Buffer.data() + Used, json.data(), json.size());
  Used += json.size();
}

void TJsonText::Number(std::int64_t number) {
  char digits[24];
  const char* end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
  Raw(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void TJsonText::String(std::string_view utf8) {
  // Most texts have nothing to escape: they are written as they are.
  if (FirstJsonEscape(utf8) == utf8.size()) {
    Raw("\"");
    Raw(utf8);
    Raw("\"");
    return;
  }
  rapidjson::StringBuffer quoted;
  TRpcWriter quoting(quoted);
  WriteText(quoting, utf8);
  Raw(std::string_view(quoted.GetString(), quoted.GetSize()));
}

void TJsonText::Range(const TRange& range) {
  // Composed whole before it is appended: a document's diagnostics carry tens
  // of thousands of ranges. Four numbers and the names fit with room to spare.
  std::array<char, 192> json;
  char* at = json.data();
  const auto put = [&at](const auto& literal) {
    at = std::copy(std::begin(literal), std::end(literal) - 1, at);
  };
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
  Raw(std::string_view(json.data(), static_cast<std::size_t>(at - json.data())));
}

void WriteRange(TRpcWriter& writer, const TRange& range) {
  TJsonText json;
  json.Range(range);
  writer.RawValue(json.Text().data(), json.Text().size(), rapidjson::kObjectType);
}

std::string FrameHeader(std::size_t bodySize) {
  return "Content-Length: " + std::to_string(bodySize) + "\r\n\r\n";
}

std::string Framed(std::string body) {
  body.insert(0, FrameHeader(body.size()));
  return body;
}

std::string ErrorResponse(const TRequestId& id, TRpcError code, std::string_view message) {
  return Reply(id, "error", [&](TRpcWriter& writer) {
    writer.StartObject();
    writer.Key("code");
    writer.Int(static_cast<int>(code));
    writer.Key("message");
    WriteText(writer, message);
    writer.EndObject();
  });
}

}  // namespace kestrine
