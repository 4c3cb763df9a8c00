// Reproducible language files for measuring the checker: a real file's worth
// of lines first (every reference name once, in order, with a few comments),
// then lines drawn from a fixed-seed generator until the file has the wanted
// size: mostly reference keys (so most are repeats), some unknown keys,
// comments, blank lines and lines without "=", with Japanese or Latin text and
// CR LF line ends. The same options always give the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kestrine::bench {

struct TCorpusOptions {
  std::uint64_t Size = 20000;
  // Latin text only: every line is plain ASCII.
  bool AsciiOnly = false;
  std::uint64_t Seed = 0x4B65737472696E65;
};

// Parses "20K", "20M", "200M" or a plain byte count (decimal units).
std::uint64_t ParseSize(const std::string& text);

class TCorpusWriter {
 public:
  TCorpusWriter(std::vector<std::string> referenceNames, TCorpusOptions options);

  // Writes the whole corpus to path, through a temporary file in the same
  // folder so that a half-written file never carries the final name. Throws
  // std::runtime_error naming the path and the system's reason.
  void WriteFile(const std::string& path);

 private:
  // Appends the next line, CR LF included.
  void AppendLine(std::string& out);
  void AppendReferenceLine(std::string& out, const std::string& name);
  void AppendText(std::string& out);
  void AppendJapanese(std::string& out, std::uint64_t characters);
  void AppendLatin(std::string& out, std::uint64_t words);
  std::uint64_t Next();
  std::uint64_t Below(std::uint64_t bound) { return Next() % bound; }

  std::vector<std::string> Names;
  TCorpusOptions Options;
  std::uint64_t State;
  std::uint64_t LinesWritten = 0;
};

}  // namespace kestrine::bench
