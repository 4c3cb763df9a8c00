// The checking core's stages, one benchmark each, on generated language files
// of a real file's size (20 KB) up to a generated one (20 MB), mixed Japanese
// and Latin text or plain ASCII. Every case reports the bytes of the file it
// stands for, so the stages compare in the same unit.
#include <benchmark/benchmark.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "built_in_names.h"
#include "check_run.h"
#include "corpus_files.h"
#include "counting_main_view.h"
#include "items.h"
#include "language_file_reader.h"
#include "line_sorting.h"
#include "line_splitter.h"
#include "narrow_text.h"
#include "utf8_decoder.h"

namespace kestrine::bench {
namespace {

// One corpus, loaded once per process, at every stage of its way through the
// reader, so each benchmark times only its own stage.
struct TCorpus {
  std::string Path;
  std::string Bytes;
  std::vector<std::string> RawLines;
  std::vector<std::u16string> Units;
  std::vector<TNarrowText> Lines;
};

const TCorpus& Corpus(const benchmark::State& state) {
  static std::map<std::pair<std::int64_t, bool>, TCorpus> loaded;
  const auto key = std::make_pair(state.range(0), state.range(1) != 0);
  auto found = loaded.find(key);
  if (found != loaded.end()) return found->second;

  TCorpus corpus;
  corpus.Path = CorpusFile(static_cast<std::uint64_t>(key.first), key.second);
  std::ifstream in(corpus.Path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  corpus.Bytes = bytes.str();
  TLineSplitter splitter;
  splitter.Feed(corpus.Bytes.data(), corpus.Bytes.size(),
                [&](std::string_view raw) { corpus.RawLines.emplace_back(raw); });
  for (const auto& raw : corpus.RawLines) {
    corpus.Units.push_back(DecodeLine(raw));
    corpus.Lines.push_back(NarrowLineFromRaw(raw));
  }
  return loaded.emplace(key, std::move(corpus)).first->second;
}

void ReportBytes(benchmark::State& state, const TCorpus& corpus) {
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(corpus.Bytes.size()));
  state.counters["lines"] = static_cast<double>(corpus.RawLines.size());
}

// Cutting bytes already in memory into raw lines: the floor under the reader.
void SplitLines(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    TLineSplitter splitter;
    std::size_t lines = 0;
    splitter.Feed(corpus.Bytes.data(), corpus.Bytes.size(), [&](std::string_view) { ++lines; });
    benchmark::DoNotOptimize(lines);
  }
  ReportBytes(state, corpus);
}

// The reader as the check run uses it: file -> lines -> decoding -> narrow text.
void ReadLanguageFileStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    std::size_t lines = 0;
    ReadLanguageFile(corpus.Path, [&](TNarrowText&& line) {
      benchmark::DoNotOptimize(line.data());
      ++lines;
    });
    benchmark::DoNotOptimize(lines);
  }
  ReportBytes(state, corpus);
}

// UTF-8 to code units, every line through the decoder (no fast path).
void DecodeLineStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    for (const auto& raw : corpus.RawLines) {
      std::u16string units = DecodeLine(raw);
      benchmark::DoNotOptimize(units.data());
    }
  }
  ReportBytes(state, corpus);
}

// Code units to Shift-JIS narrow text.
void NarrowFromUnitsStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    for (const auto& units : corpus.Units) {
      TNarrowText narrow = NarrowFromUnits(units);
      benchmark::DoNotOptimize(narrow.data());
    }
  }
  ReportBytes(state, corpus);
}

// Decoding and conversion as the reader does them per line, with the plain
// ASCII fast path: on the ASCII corpus this should run near memory speed.
void NarrowLineFromRawStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    for (const auto& raw : corpus.RawLines) {
      TNarrowText narrow = NarrowLineFromRaw(raw);
      benchmark::DoNotOptimize(narrow.data());
    }
  }
  ReportBytes(state, corpus);
}

// Narrow text back to UTF-8, as the window and kestrine-lint show it.
void Utf8FromNarrowStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    for (const auto& line : corpus.Lines) {
      std::string utf8 = Utf8FromNarrow(line);
      benchmark::DoNotOptimize(utf8.data());
    }
  }
  ReportBytes(state, corpus);
}

// Sorting every line against a fresh reference table.
void SortLineStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    TItems items;
    items.BuildItems(BuiltInReferenceNames());
    std::int64_t index = 0;
    for (const auto& line : corpus.Lines) {
      const TLineVerdict verdict = SortLine(items, index++, line);
      benchmark::DoNotOptimize(verdict.Kind);
    }
  }
  ReportBytes(state, corpus);
}

// The check as a streaming reader does it (kestrine-lint): every line read,
// decoded, converted and sorted, nothing kept and nothing reported. The floor
// under any command-line check of the file.
void StreamingCheckStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    TItems items;
    items.BuildItems(BuiltInReferenceNames());
    std::int64_t index = 0;
    ReadLanguageFile(corpus.Path, [&](TNarrowText&& line) {
      const TLineVerdict verdict = SortLine(items, index++, line);
      benchmark::DoNotOptimize(verdict.Kind);
    });
  }
  ReportBytes(state, corpus);
}

// The whole check into a window that only counts what it is given.
void FormCreateStage(benchmark::State& state) {
  const TCorpus& corpus = Corpus(state);
  for (auto _ : state) {
    TCountingMainView main(corpus.Path);
    TCheckRun run;
    run.FormCreate(main);
    benchmark::DoNotOptimize(main.Bytes(TPane::Source));
  }
  ReportBytes(state, corpus);
}

void Sizes(benchmark::internal::Benchmark* bench) {
  bench->ArgNames({"bytes", "ascii"})
      ->ArgsProduct({{20'000, 2'000'000, 20'000'000}, {0, 1}})
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(SplitLines)->Apply(Sizes);
BENCHMARK(ReadLanguageFileStage)->Apply(Sizes);
BENCHMARK(DecodeLineStage)->Apply(Sizes);
BENCHMARK(NarrowFromUnitsStage)->Apply(Sizes);
BENCHMARK(NarrowLineFromRawStage)->Apply(Sizes);
BENCHMARK(Utf8FromNarrowStage)->Apply(Sizes);
BENCHMARK(SortLineStage)->Apply(Sizes);
BENCHMARK(StreamingCheckStage)->Apply(Sizes);
BENCHMARK(FormCreateStage)->Apply(Sizes);

}  // namespace
}  // namespace kestrine::bench

BENCHMARK_MAIN();
