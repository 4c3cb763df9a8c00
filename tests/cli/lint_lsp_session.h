// A session with kestrine-lint --lsp as an editor holds it: the messages an
// editor writes, framed, and what the server writes back, read as messages.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kestrine::testing {

// body with the header the protocol puts before it; body need not be JSON.
std::string Framed(const std::string& body);
std::string Request(int id, const std::string& method,
                    const nlohmann::json& params = nlohmann::json::object());
std::string Notice(const std::string& method,
                   const nlohmann::json& params = nlohmann::json::object());

// The initialize request (id 1) with the client's capabilities, and the
// initialized notice after its answer.
std::string Initialize(const nlohmann::json& capabilities = nlohmann::json::object());
// The shutdown request (id 99) and the exit notice.
std::string ShutdownAndExit();

std::string Uri(const std::string& path);
// The editor opens the file at path with text, version 1.
std::string DidOpen(const std::string& path, const std::string& text);

struct TLspSession {
  int Status = -1;
  std::vector<nlohmann::json> Messages;
  std::string Err;

  // The answer to the request id; null when there is none.
  nlohmann::json Answer(int id) const;
  // Every list of diagnostics published for the file at path, in order.
  std::vector<nlohmann::json> Published(const std::string& path) const;
};

// Runs kestrine-lint --lsp with input; every byte it writes to standard output
// must be a framed message.
TLspSession RunSession(const std::string& input);

// The code actions the server offers for the rows first to last of the file
// at path, open with text; only: the kinds asked for, when not null.
nlohmann::json CodeActions(const std::string& path, const std::string& text, int first, int last,
                           const nlohmann::json& only = nullptr);

// The text once the code action titled title is applied, as an editor does.
// The text's rows end at CR, LF or CR LF; its characters are ASCII.
std::string Applied(const std::string& text, const nlohmann::json& actions,
                    const std::string& title);

}  // namespace kestrine::testing
