// kestrine-lint --lsp: the server's own time from a didChange of one character
// to the diagnostics it publishes (apply the change, check the document, write
// the message), on a generated language file of a real file's size (20 KB) and
// of a large one (2 MB). bench/compare times a whole kestrine-lint process on
// the same files, to stand beside it.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "corpus_files.h"
#include "lsp/diagnostics_message.h"
#include "lsp/document_findings.h"
#include "lsp/text_positions.h"
#include "setup/run_setup.h"

namespace kestrine::bench {
namespace {

const std::string& Document(std::int64_t size) {
  static std::map<std::int64_t, std::string> loaded;
  std::string& bytes = loaded[size];
  if (bytes.empty()) {
    std::ifstream in(CorpusFile(static_cast<std::uint64_t>(size), false), std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  return bytes;
}

void BM_DidChangeToDiagnostics(benchmark::State& state) {
  std::string text = Document(state.range(0));
  TRunSetup setup = SetUpFromProjectFile(std::nullopt);
  // One character typed and taken out again in the middle row, in turn.
  const TPosition middle = PositionOf(text, text.size() / 2, TPositionEncoding::Utf16);
  bool typed = false;
  for (auto _ : state) {
    const std::size_t at = OffsetOf(text, {middle.Line, 0}, TPositionEncoding::Utf16);
    typed ? text.erase(at, 1) : text.insert(at, 1, 'x');
    typed = !typed;
    const TDocumentCheck check = CheckDocument(text, std::nullopt, setup);
    std::size_t sent = 0;
    PassDiagnosticsMessage({"file:///bench/messages.test", 1, text, TPositionEncoding::Utf16},
                           check, [&sent](std::string_view piece) {
                             benchmark::DoNotOptimize(piece.data());
                             sent += piece.size();
                           });
    benchmark::DoNotOptimize(sent);
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DidChangeToDiagnostics)->Arg(20 << 10)->Arg(2 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kestrine::bench

BENCHMARK_MAIN();
