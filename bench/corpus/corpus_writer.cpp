/*
 * Produces the language file from a size, a kind and a seed. WriteFile gathers lines from
 * AppendLine into chunks until the wanted size is reached; AppendLine chooses the kind of line,
 * AppendText its text, and every random choice goes through Below and so advances the one State.
 * The order and number of draws are therefore part of the output: one draw more or less shifts the
 * later choices. LinesWritten and State are not reset, so a second WriteFile on the same writer
 * continues the sequence instead of repeating it.
 */
#include "corpus_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace kestrine::bench {
namespace {

// Characters of everyday Japanese UI text, all in the Shift-JIS code page.
const char* const kJapanese[] = {
    "あ", "い", "う", "え", "お", "か", "き", "く", "け", "こ", "さ", "し", "す", "せ", "そ",
    "た", "ち", "つ", "て", "と", "な", "に", "の", "は", "ま", "み", "も", "よ", "ら", "り",
    "る", "れ", "を", "ん", "が", "で", "ど", "ば", "ア", "イ", "ウ", "エ", "オ", "カ", "キ",
    "ク", "コ", "サ", "シ", "ス", "タ", "ト", "ド", "フ", "ァ", "イ", "ル", "メ", "モ", "リ",
    "ー", "ン", "日", "本", "語", "設", "定", "画", "面", "表", "示", "時", "計", "音", "量",
    "再", "生", "停", "止", "次", "前", "文", "字", "選", "択", "保", "存", "読", "込", "削",
    "除", "確", "認", "終", "了", "開", "始", "中", "、", "。", "「", "」", "（", "）", "①",
};

// Characters the code page lacks, which take the converter's slow path.
const char* const kOutsideCodePage[] = {"é", "ü", "ß", "€", "ő"};

// Must stay plain ASCII, because an AsciiOnly corpus draws its words from here.
const char* const kLatin[] = {
    "file",   "folder", "music",  "play",   "pause", "next",   "previous", "volume",
    "screen", "saver",  "clock",  "memo",   "open",  "save",   "delete",   "cancel",
    "the",    "a",      "is",     "not",    "found", "please", "wait",     "error",
    "disk",   "check",  "format", "select", "text",  "image",  "%d",       "%s",
};

template <typename T, std::size_t N>
constexpr std::uint64_t CountOf(const T (&)[N]) {
  return N;
}

std::string SystemReason() {
  return std::strerror(errno);
}

}  // namespace

std::uint64_t ParseSize(const std::string& text) {
  std::size_t used = 0;
  unsigned long long number = 0;
  try {
    number = std::stoull(text, &used);
  } catch (const std::exception&) {
    throw std::runtime_error("not a size: \"" + text + "\" (use e.g. 20K, 20M, 200M)");
  }
  // The digits ended at used: "20K" gives number 20 and unit "K", hence 20000, while "20KiB"
  // matches no unit and throws.
  const std::string unit = text.substr(used);
  if (unit.empty()) return number;
  if (unit == "K" || unit == "k" || unit == "KB") return number * 1000;
  if (unit == "M" || unit == "MB") return number * 1000 * 1000;
  if (unit == "G" || unit == "GB") return number * 1000 * 1000 * 1000;
  throw std::runtime_error("not a size: \"" + text + "\" (use e.g. 20K, 20M, 200M)");
}

TCorpusWriter::TCorpusWriter(std::vector<std::string> referenceNames, TCorpusOptions options)
    : Names(std::move(referenceNames)), Options(options), State(options.Seed) {
  // Without names AppendLine would call Below(0), a remainder by zero.
  if (Names.empty()) throw std::runtime_error("no reference names to write a corpus from");
}

// splitmix64: tiny, fast, and the same on every platform and library.
std::uint64_t TCorpusWriter::Next() {
  std::uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

void TCorpusWriter::AppendJapanese(std::string& out, std::uint64_t characters) {
  for (std::uint64_t i = 0; i < characters; ++i) out += kJapanese[Below(CountOf(kJapanese))];
}

void TCorpusWriter::AppendLatin(std::string& out, std::uint64_t words) {
  for (std::uint64_t i = 0; i < words; ++i) {
    if (i > 0) out += ' ';
    out += kLatin[Below(CountOf(kLatin))];
  }
}

void TCorpusWriter::AppendText(std::string& out) {
  // A mixed corpus gets 2 to 8 Latin words for draws 0 to 44, else 4 to 20 Japanese characters.
  // AsciiOnly skips this draw, so the two kinds use the sequence differently even with the same
  // seed.
  if (Options.AsciiOnly || Below(100) < 45) {
    AppendLatin(out, 2 + Below(7));
  } else {
    AppendJapanese(out, 4 + Below(17));
  }
  const std::uint64_t extra = Below(1000);
  // In a mixed corpus draws 0 to 4 add a character outside the code page, 5 to 14 the tab and 15
  // to 24 the extra "="; in an ASCII one 0 to 4 fall through to the tab.
  if (extra < 5 && !Options.AsciiOnly) {
    out += kOutsideCodePage[Below(CountOf(kOutsideCodePage))];
  } else if (extra < 15) {
    out += "\t(tab)";  // the reader drops the tab
  } else if (extra < 25) {
    out += " a=b";  // only the first "=" ends the key
  }
}

void TCorpusWriter::AppendReferenceLine(std::string& out, const std::string& name) {
  out += name;
  out += '=';
  AppendText(out);
}

void TCorpusWriter::AppendLine(std::string& out) {
  // First a real file: every reference name once, in order.
  if (LinesWritten < Names.size()) {
    // The heading does not count in LinesWritten, which doubles as the index into Names: at 40
    // this writes "section 2" and then the 41st name follows.
    if (LinesWritten % 40 == 0) {
      out += "; ---- section ";
      out += std::to_string(LinesWritten / 40 + 1);
      out += " ----\r\n";
    }
    AppendReferenceLine(out, Names[LinesWritten]);
    out += "\r\n";
    ++LinesWritten;
    return;
  }
  ++LinesWritten;
  // The bounds below are cumulative, so a kind's share is the gap to the bound before it: 78 to 85
  // gives about 8 comments in 100.
  const std::uint64_t kind = Below(100);
  if (kind < 70) {
    AppendReferenceLine(out, Names[Below(Names.size())]);
  } else if (kind < 78) {
    // Unknown keys: none of them is a reference name, which all hold a capital.
    out += "custom_key_";
    out += std::to_string(Below(5000));
    out += '=';
    AppendText(out);
  } else if (kind < 86) {
    out += ';';
    if (kind < 82) out += ' ';
    AppendText(out);
  } else if (kind < 92) {
    // a blank line
  } else if (kind < 96) {
    AppendText(out);  // no key, unless the text holds "="
  } else if (kind < 97) {
    out += ' ';  // a blank before a known key makes it unknown
    AppendReferenceLine(out, Names[Below(Names.size())]);
  } else if (kind < 98) {
    out += '=';
    AppendText(out);
  } else {
    out += Names[Below(Names.size())];
    out += '=';
  }
  out += "\r\n";
}

void TCorpusWriter::WriteFile(const std::string& path) {
  const std::string partial = path + ".partial";
  std::FILE* file = std::fopen(partial.c_str(), "wb");
  if (file == nullptr) {
    throw std::runtime_error("Cannot create \"" + partial + "\": " + SystemReason());
  }
  std::string chunk;
  std::uint64_t written = 0;
  bool ok = true;
  // Lines go in whole, so the file may pass Size by part of the last one; a small Size stops
  // before all reference names are written.
  while (ok && written < Options.Size) {
    chunk.clear();
    while (chunk.size() < (1u << 20) && written + chunk.size() < Options.Size) AppendLine(chunk);
    ok = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    written += chunk.size();
  }
  if (!ok) {
    // Taken before fclose and remove, which may overwrite errno.
    const std::string reason = SystemReason();
    std::fclose(file);
    std::remove(partial.c_str());
    throw std::runtime_error("Cannot write \"" + partial + "\": " + reason);
  }
  // Buffered bytes may leave the program only here, so a failed close counts as a failed write.
  if (std::fclose(file) != 0) {
    const std::string reason = SystemReason();
    std::remove(partial.c_str());
    throw std::runtime_error("Cannot write \"" + partial + "\": " + reason);
  }
  // Comes last because CorpusFile takes a file under the final name as complete.
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    throw std::runtime_error("Cannot rename \"" + partial + "\" to \"" + path +
                             "\": " + SystemReason());
  }
}

}  // namespace kestrine::bench
