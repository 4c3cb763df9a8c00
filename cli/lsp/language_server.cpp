#include "lsp/language_server.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <rapidjson/document.h>

#include "file_error.h"
#include "language_file_reader.h"
#include "lsp/code_actions.h"
#include "lsp/content_changes.h"
#include "lsp/diagnostics_message.h"
#include "lsp/document_findings.h"
#include "lsp/document_uri.h"
#include "lsp/folder_setups.h"
#include "lsp/key_completion.h"
#include "lsp/key_hover.h"
#include "lsp/key_lines.h"
#include "lsp/message_json.h"
#include "lsp/protocol_json.h"
#include "lsp/reference_hints.h"
#include "lsp/rpc_messages.h"
#include "lsp/server_capabilities.h"
#include "lsp/text_positions.h"
#include "report/file_uri.h"
#include "report/json_writer.h"
#include "setup/path_names.h"

namespace kestrine {
namespace {

struct TOpenDocument {
  std::string Text;
  // What its last check found, or what kept it from being checked.
  TDocumentCheck Check;
  std::optional<TDocumentProblem> Problem;
  // Names that check for a client that asks for diagnostics.
  std::string ResultId;
  std::optional<std::int64_t> Version;
  // Where it is on disk; none for a document that is no file.
  std::optional<std::string> Path;
};

// What the project file says that the run cannot use, each a warning on its
// row of the project file.
std::vector<TDocumentProblem> ProjectFileWarnings(const TRunSetup& setup) {
  std::vector<TDocumentProblem> notes;
  for (const TSetupWarning& warning : SetupWarnings(setup)) {
    notes.push_back({warning.Line, 0, warning.Reason, std::nullopt, TFindingLevel::Warning});
  }
  return notes;
}

class TLanguageServer {
 public:
  TLanguageServer(TOutputSink& out, TOutputSink& err, std::string_view version)
      : Out(out), Err(err), Version(version) {}

  int Serve(const TByteSource& input) {
    TMessageReader reader(input);
    while (!Ended) {
      TMessage message = reader.Next();
      switch (message.Status) {
        case TMessageStatus::End:
          if (State != TState::ShutDown) Log("the client went away without shutdown");
          return EndWith();
        case TMessageStatus::BadHeader:
          Log(message.Problem);
          Send(ErrorResponse("null", TRpcError::ParseError, message.Problem));
          break;
        case TMessageStatus::TooLarge:
          Log(message.Problem);
          Send(ErrorResponse("null", TRpcError::InvalidRequest, message.Problem));
          break;
        case TMessageStatus::Body:
          Dispatch(message.Body);
          break;
      }
    }
    return EndWith();
  }

 private:
  enum class TState { Waiting, Running, ShutDown };

  int EndWith() {
    Ended = true;
    return State == TState::ShutDown && !OutputGone ? 0 : 1;
  }

  void Log(std::string_view text) { Err.Write("kestrine-lint: " + std::string(text) + '\n'); }

  void Send(std::string_view framed) {
    if (OutputGone) return;
    if (!Out.Write(framed)) {
      // No one reads any more: nothing could ever be answered.
      Log("cannot write to standard output; ending");
      OutputGone = true;
      Ended = true;
    }
  }

  // The body is parsed where it lies: a document's text is then held once
  // while its message is taken, not twice.
  void Dispatch(std::string& body) {
    rapidjson::Document message;
    const TMessageJson parsed = ParseMessageJson(body, message);
    if (parsed.Status != TMessageJsonStatus::Parsed) {
      Log(parsed.Problem);
      // Too deep is JSON all the same, only not a request this server takes.
      return Send(ErrorResponse("null",
                                parsed.Status == TMessageJsonStatus::TooDeep
                                    ? TRpcError::InvalidRequest
                                    : TRpcError::ParseError,
                                parsed.Problem));
    }
    const TJson* id = Member(&message, "id");
    const bool idReadable = id != nullptr && (id->IsInt64() || id->IsString());
    const auto method = StringOf(Member(&message, "method"));
    if (!message.IsObject() || (id != nullptr && !idReadable) ||
        (!method && Member(&message, "method") != nullptr)) {
      return Send(ErrorResponse(idReadable ? IdText(*id) : "null", TRpcError::InvalidRequest,
                                "not a JSON-RPC request or notification"));
    }
    // A response, to a request of the server's own: none is waited for.
    if (!method) {
      if (id == nullptr) {
        Send(ErrorResponse("null", TRpcError::InvalidRequest, "a message without a method"));
      }
      return;
    }
    const TJson* params = Member(&message, "params");
    if (id != nullptr) return Request(IdText(*id), *method, params);
    Notified(*method, params);
  }

  static TRequestId IdText(const TJson& id) {
    if (id.IsString()) return JsonString(std::string_view(id.GetString(), id.GetStringLength()));
    return std::to_string(id.GetInt64());
  }

  void Request(const TRequestId& id, std::string_view method, const TJson* params) {
    if (State == TState::Waiting && method != "initialize") {
      return Send(
          ErrorResponse(id, TRpcError::ServerNotInitialized, "the server is not initialized yet"));
    }
    if (State == TState::ShutDown) {
      return Send(ErrorResponse(id, TRpcError::InvalidRequest, "the server is shut down"));
    }
    if (method == "initialize") {
      if (State != TState::Waiting) {
        return Send(ErrorResponse(id, TRpcError::InvalidRequest, "initialize was asked before"));
      }
      State = TState::Running;
      Encoding = ChosenEncoding(params);
      ClientPulls = PullsDiagnostics(params);
      HintLength = ReferenceHintLength(params);
      Client = ClientAbilities(params);
      return Send(
          Response(id, [&](TJsonWriter& writer) { WriteCapabilities(writer, Encoding, Version); }));
    }
    if (method == "shutdown") {
      State = TState::ShutDown;
      return Send(Response(id, [](TJsonWriter& writer) { writer.Null(); }));
    }
    for (const TRequestRow& row : RequestRows) {
      if (row.Method == method) return (this->*row.Answer)(id, params);
    }
    Send(ErrorResponse(id, TRpcError::MethodNotFound,
                       "no method " + std::string(method) + " in this server"));
  }

  void Notified(std::string_view method, const TJson* params) {
    if (method == "exit") {
      Ended = true;
      return;
    }
    // Before initialize and after shutdown, notifications are dropped.
    if (State != TState::Running) return;
    for (const TNoticeRow& row : NoticeRows) {
      if (row.Method == method) return (this->*row.Handle)(params);
    }
    // $/cancelRequest (every request is answered before the next is read,
    // so none is ever pending), $/setTrace and the rest.
  }

  void Opened(const TJson* params) {
    const TJson* document = Member(params, "textDocument");
    const auto uri = StringOf(Member(document, "uri"));
    const auto text = StringOf(Member(document, "text"));
    if (!uri || !text) return Log("didOpen without a uri and a text");
    TOpenDocument& open = Documents[std::string(*uri)];
    open = TOpenDocument();
    open.Text = *text;
    open.Version = IntegerOf(Member(document, "version"));
    open.Path = PathOfUri(*uri);
    Publish(std::string(*uri));
  }

  void Changed(const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) return Log("didChange of a document not open");
    TOpenDocument& open = found->second;
    if (auto problem = ApplyContentChanges(open.Text, Member(params, "contentChanges"), Encoding)) {
      return Log(*problem);
    }
    open.Version = IntegerOf(Member(Member(params, "textDocument"), "version"));
    Publish(found->first);
  }

  // A saved file may be a project file, a reference or a baseline.
  void Saved(const TJson*) {
    Setups.Forget();
    for (const auto& [openUri, open] : Documents) Publish(openUri);
    // What a client holds of the documents may have changed with them.
    if (Client.RefreshesHints) SendRequest("workspace/inlayHint/refresh", nullptr);
    if (ClientPulls && Client.RefreshesDiagnostics) {
      SendRequest("workspace/diagnostic/refresh", nullptr);
    }
  }

  // Where the client watches files for the server, the project files, and
  // each file a setup reads as they become known; elsewhere a save stands for
  // a change.
  void Initialized(const TJson*) { Watch({"**/kestrine-lint.toml"}); }

  void WatchFilesOf(const TRunSetup& setup) {
    if (!Client.WatchesFiles) return;
    std::vector<std::string> paths;
    const TLintSettings& settings = setup.Settings;
    for (const auto* path : {&settings.ReferencePath, &settings.TextsPath, &settings.TextsWasPath,
                             &settings.BaselinePath}) {
      if (*path && Watched.insert(AbsolutePath(**path)).second) {
        paths.push_back(AbsolutePath(**path));
      }
    }
    if (!paths.empty()) Watch(paths);
  }

  void Watch(const std::vector<std::string>& patterns) {
    if (!Client.WatchesFiles) return;
    SendRequest("client/registerCapability", [&](TJsonWriter& writer) {
      WriteWatchRegistration(writer, "kestrine-watch-" + std::to_string(++Registrations), patterns);
    });
  }

  // A request to the client, whose answer is not waited for.
  void SendRequest(std::string_view method, const std::function<void(TJsonWriter&)>& writeParams) {
    Send(ServerRequest("kestrine-" + std::to_string(++Requests), method, writeParams));
  }

  void Closed(const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) return;
    Send(DiagnosticsMessage({found->first, std::nullopt, {}, Encoding}, TDocumentCheck()));
    Documents.erase(found);
  }

  // The open document that the message's textDocument names; end() if none.
  std::map<std::string, TOpenDocument, std::less<>>::iterator DocumentOf(const TJson* params) {
    const auto uri = StringOf(Member(Member(params, "textDocument"), "uri"));
    return uri ? Documents.find(*uri) : Documents.end();
  }

  TRunSetup& SetupOf(const TOpenDocument& open) {
    TRunSetup& setup =
        Setups.For(open.Path ? std::optional<std::string>(FolderOf(*open.Path)) : std::nullopt);
    WatchFilesOf(setup);
    return setup;
  }

  // The open document and the position a request names, if both are there.
  std::pair<const TOpenDocument*, std::optional<TPosition>> PlaceOf(const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) return {nullptr, std::nullopt};
    return {&found->second, PositionIn(Member(params, "position"))};
  }

  void Complete(const TRequestId& id, const TJson* params) {
    // Named, not bound: a lambda below takes them, which C++17 allows of no
    // structured binding.
    const auto place = PlaceOf(params);
    const TOpenDocument* open = place.first;
    const std::optional<TPosition>& position = place.second;
    if (open == nullptr || !position) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document at a position"));
    }
    const TRunInputs* inputs = SetupOf(*open).Inputs.get();
    const TReferenceTexts* texts = inputs && inputs->Texts ? &*inputs->Texts : nullptr;
    Send(Response(id, [&](TJsonWriter& writer) {
      WriteKeyCompletion(writer, {{}, open->Version, open->Text, Encoding}, *position,
                         open->Check.MissingKeys, texts);
    }));
  }

  void Hover(const TRequestId& id, const TJson* params) {
    const auto [open, position] = PlaceOf(params);
    if (open == nullptr || !position) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document at a position"));
    }
    const TRunInputs* inputs = SetupOf(*open).Inputs.get();
    THoverSettings settings;
    if (inputs) {
      settings = {inputs->Texts ? &*inputs->Texts : nullptr,
                  inputs->TextsWas ? &*inputs->TextsWas : nullptr};
    }
    const std::optional<std::string> text =
        KeyHoverText(open->Text, OffsetOf(open->Text, *position, Encoding), open->Check, settings);
    Send(Response(id, [&](TJsonWriter& writer) {
      if (!text) return writer.Null();
      writer.StartObject();
      writer.Key("contents");
      writer.StartObject();
      writer.Key("kind");
      writer.String("markdown");
      writer.Key("value");
      WriteString(writer, ValidUtf8(*text));
      writer.EndObject();
      writer.EndObject();
      return true;
    }));
  }

  void Symbols(const TRequestId& id, const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document"));
    }
    Send(Response(id, [&](TJsonWriter& writer) {
      WriteKeySymbols(writer, found->second.Text, found->second.Check, Encoding);
    }));
  }

  void Fixes(const TRequestId& id, const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document"));
    }
    const TOpenDocument& open = found->second;
    std::vector<TDocumentRewrite> keyOrder;
    TRunSetup& setup = SetupOf(open);
    if (!setup.Error && AsksForKind(params, kKeyOrderKind)) {
      keyOrder = DocumentKeyOrder(open.Text, open.Path, setup);
    }
    Send(Response(id, [&](TJsonWriter& writer) {
      WriteCodeActions(writer, {found->first, open.Version, open.Text, Encoding}, params,
                       open.Check, keyOrder);
    }));
  }

  void Hints(const TRequestId& id, const TJson* params) {
    const auto found = DocumentOf(params);
    const TJson* range = Member(params, "range");
    const auto start = PositionIn(Member(range, "start"));
    const auto end = PositionIn(Member(range, "end"));
    if (found == Documents.end() || !start || !end) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document and range"));
    }
    const TOpenDocument& open = found->second;
    const TRunInputs* inputs = SetupOf(open).Inputs.get();
    THintSettings settings;
    settings.Length = HintLength;
    if (inputs) {
      settings.Texts = inputs->Texts ? &*inputs->Texts : nullptr;
      settings.TextsWas = inputs->TextsWas ? &*inputs->TextsWas : nullptr;
    }
    Send(Response(id, [&](TJsonWriter& writer) {
      WriteReferenceHints(writer, {found->first, open.Version, open.Text, Encoding}, open.Check,
                          {*start, *end}, settings);
    }));
  }

  // From a key to the line that gives it in the reference translation.
  void Definition(const TRequestId& id, const TJson* params) {
    const auto [open, position] = PlaceOf(params);
    if (open == nullptr || !position) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document at a position"));
    }
    const TDocumentLine* line = open->Check.LineAt(OffsetOf(open->Text, *position, Encoding));
    TRunSetup& setup = SetupOf(*open);
    const std::optional<std::string>& textsPath = setup.Settings.TextsPath;
    std::optional<TRange> target;
    if (line && line->Key && textsPath && setup.Inputs) {
      try {
        target = RowGivingKey(*textsPath, *line->Key, setup.Inputs->Reference, Encoding);
      } catch (const TFileError& error) {
        Log(ErrorBoxText(error.what()));
      }
    }
    Send(Response(id, [&](TJsonWriter& writer) {
      if (!target) return writer.Null();
      // A path from the current folder; the client knows no such folder.
      WriteLocation(writer, FileUri(AbsolutePath(*textsPath)), *target);
      return true;
    }));
  }

  // The document's diagnostics, or why it could not be checked: published,
  // unless the client asks for them.
  void Publish(const std::string& uri) {
    TOpenDocument& open = Documents.at(uri);
    const TDocumentView published{uri, open.Version, open.Text, Encoding};
    open.ResultId = std::to_string(++Checks);
    Recheck(open);
    if (ClientPulls) return;
    if (open.Problem) return Send(ProblemMessage(published, {*open.Problem}));
    PassDiagnosticsMessage(published, open.Check, [this](std::string_view piece) { Send(piece); });
  }

  void Recheck(TOpenDocument& open) {
    TRunSetup& setup = SetupOf(open);
    const std::optional<std::string>& projectFile = setup.Settings.ProjectFilePath;
    const std::optional<std::string> projectUri =
        projectFile ? std::optional<std::string>(FileUri(*projectFile)) : std::nullopt;
    // The last check's findings go before the next are found: a large
    // document holds one set at a time.
    open.Check = {};
    open.Problem.reset();
    if (setup.Error) {
      const TSetupProblem problem = ProblemOf(*setup.Error, Encoding);
      std::optional<TRelatedLine> related;
      if (problem.ProjectFile && projectUri) {
        Send(ProblemMessage({*projectUri, std::nullopt, {}, Encoding},
                            {{problem.Line, problem.Column, problem.Message, std::nullopt}}));
        BrokenProjects.insert(*projectUri);
        related = TRelatedLine{*projectUri, problem.Line, problem.Column};
      }
      open.Problem = TDocumentProblem{1, 0, "not checked: " + problem.Message, related};
      return;
    }
    // What the run cannot use keeps no document from being checked: warnings
    // on their rows of the project file, as long as they stand.
    const std::vector<TDocumentProblem> notes = ProjectFileWarnings(setup);
    if (projectUri && !notes.empty()) {
      Send(ProblemMessage({*projectUri, std::nullopt, {}, Encoding}, notes));
      BrokenProjects.insert(*projectUri);
    } else if (projectUri && BrokenProjects.erase(*projectUri) > 0) {
      Send(DiagnosticsMessage({*projectUri, std::nullopt, {}, Encoding}, {}));
    }
    open.Check = CheckDocument(open.Text, open.Path, setup);
  }

  // The diagnostics of a document the client asks for: "unchanged" when it
  // has those of the last check.
  void Diagnose(const TRequestId& id, const TJson* params) {
    const auto found = DocumentOf(params);
    if (found == Documents.end()) {
      return Send(ErrorResponse(id, TRpcError::InvalidParams, "no open document"));
    }
    const TOpenDocument& open = found->second;
    const TDocumentView document{found->first, open.Version, open.Text, Encoding};
    const bool unchanged = StringOf(Member(params, "previousResultId")) == open.ResultId;
    Send(Response(id, [&](TJsonWriter& writer) {
      writer.StartObject();
      writer.Key("kind");
      writer.String(unchanged ? "unchanged" : "full");
      writer.Key("resultId");
      WriteString(writer, open.ResultId);
      if (!unchanged) {
        writer.Key("items");
        TOutputBuffer& json = writer.StartRaw(rapidjson::kArrayType);
        if (open.Problem) {
          AppendDiagnostics(json, document, {*open.Problem});
        } else {
          AppendDiagnostics(json, document, open.Check);
        }
      }
      writer.EndObject();
    }));
  }

  // The methods the server answers or takes, one row each.
  struct TRequestRow {
    std::string_view Method;
    void (TLanguageServer::*Answer)(const TRequestId& id, const TJson* params);
  };
  static constexpr TRequestRow RequestRows[] = {
      {"textDocument/completion", &TLanguageServer::Complete},
      {"textDocument/hover", &TLanguageServer::Hover},
      {"textDocument/documentSymbol", &TLanguageServer::Symbols},
      {"textDocument/definition", &TLanguageServer::Definition},
      {"textDocument/codeAction", &TLanguageServer::Fixes},
      {"textDocument/diagnostic", &TLanguageServer::Diagnose},
      {"textDocument/inlayHint", &TLanguageServer::Hints},
  };
  struct TNoticeRow {
    std::string_view Method;
    void (TLanguageServer::*Handle)(const TJson* params);
  };
  static constexpr TNoticeRow NoticeRows[] = {
      {"textDocument/didOpen", &TLanguageServer::Opened},
      {"textDocument/didChange", &TLanguageServer::Changed},
      {"initialized", &TLanguageServer::Initialized},
      {"textDocument/didSave", &TLanguageServer::Saved},
      {"workspace/didChangeWatchedFiles", &TLanguageServer::Saved},
      {"textDocument/didClose", &TLanguageServer::Closed},
  };

  TOutputSink& Out;
  TOutputSink& Err;
  std::string Version;
  TState State = TState::Waiting;
  bool Ended = false;
  bool OutputGone = false;
  TPositionEncoding Encoding = TPositionEncoding::Utf16;
  // The client asks for diagnostics, and is sent none unasked.
  bool ClientPulls = false;
  std::size_t HintLength = kReferenceHintLength;
  TClientAbilities Client;
  // The files the client was asked to watch, and how many requests and
  // registrations the server made, to name each.
  std::set<std::string> Watched;
  std::uint64_t Requests = 0, Registrations = 0;
  // How many checks were made, to name each.
  std::uint64_t Checks = 0;
  std::map<std::string, TOpenDocument, std::less<>> Documents;
  TSetupsByFolder Setups;
  // Project files whose fault or warnings were published, to clear once
  // mended.
  std::set<std::string> BrokenProjects;
};

}  // namespace

int RunLanguageServer(const TByteSource& input, TOutputSink& out, TOutputSink& err,
                      std::string_view version) {
  return TLanguageServer(out, err, version).Serve(input);
}

}  // namespace kestrine
