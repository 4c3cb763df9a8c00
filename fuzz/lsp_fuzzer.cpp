// kestrine-lint --lsp on any bytes from its client: the message reader and the
// dispatcher, down to the documents' checks. Never a crash; everything written
// is a framed JSON-RPC message whose body is a JSON object; the exit status is
// the protocol's 0 or 1. An odd first byte starts the session with initialize,
// so that the documents are reached; its other bits choose how many bytes each
// read hands over.
#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "io/output_sink.h"
#include "lsp/language_server.h"

namespace kestrine::fuzz {
namespace {

constexpr std::string_view kInitialize =
    R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})";

std::string Framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

class TStringSink : public TOutputSink {
 public:
  bool Write(std::string_view utf8) override {
    Text.append(utf8);
    return true;
  }
  std::string Text;
};

void CheckFramed(std::string_view out) {
  constexpr std::string_view kHead = "Content-Length: ";
  while (!out.empty()) {
    FUZZ_CHECK(out.substr(0, kHead.size()) == kHead);
    const std::size_t blank = out.find("\r\n\r\n");
    FUZZ_CHECK(blank != std::string_view::npos);
    const std::size_t length = std::stoul(std::string(out.substr(kHead.size(), blank)));
    FUZZ_CHECK(blank + 4 + length <= out.size());
    rapidjson::Document body;
    body.Parse(out.data() + blank + 4, length);
    FUZZ_CHECK(!body.HasParseError() && body.IsObject());
    FUZZ_CHECK(body.HasMember("jsonrpc") && body["jsonrpc"] == "2.0");
    out.remove_prefix(blank + 4 + length);
  }
}

}  // namespace
}  // namespace kestrine::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kestrine;
  if (size == 0) return 0;
  std::string input = (data[0] & 1) != 0 ? fuzz::Framed(fuzz::kInitialize) : std::string();
  input.append(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t step = (data[0] >> 1) + 1;
  std::size_t at = 0;
  fuzz::TStringSink out, err;
  const int status = RunLanguageServer(
      [&](char* buffer, std::size_t count) {
        const std::size_t part = std::min({count, step, input.size() - at});
        std::copy_n(input.data() + at, part, buffer);
        at += part;
        return part;
      },
      out, err, "fuzz");
  FUZZ_CHECK(status == 0 || status == 1);
  fuzz::CheckFramed(out.Text);
  return 0;
}
