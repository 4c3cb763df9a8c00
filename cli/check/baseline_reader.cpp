// Reading a baseline as its bytes come, a block at a time: what is held is
// the entries and, of the line being read, no more than an entry keeps and an
// error quotes, however long the line.
#include <string>

#include "check/baseline.h"
#include "check/baseline_format.h"
#include "check/finding_kinds.h"

namespace kestrine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// An error quotes at most this many characters of a line.
constexpr std::size_t kQuotedCharacters = 80;
// Enough bytes to quote that many characters and to know that more follow.
constexpr std::size_t kQuotedBytes = 4 * kQuotedCharacters + 1;
// More than any system lets a path have.
constexpr std::size_t kFileBytes = std::size_t{64} << 10;

// The text's first characters, and "..." when it goes on past them.
std::string Quoted(std::string_view text, bool goesOn) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > kQuotedCharacters) return std::string(text.substr(0, i)) + "...";
  }
  return std::string(text) + (goesOn ? "..." : "");
}

// The first bytes of a field or a line, up to a limit.
class THeldStart {
 public:
  explicit THeldStart(std::size_t limit) : Limit(limit) {}

  void Add(std::string_view bytes) {
    const std::size_t room = Limit - Held.size();
    if (bytes.size() > room) GoesOn = true;
    Held.append(bytes.substr(0, room));
  }
  void Clear() {
    Held.clear();
    GoesOn = false;
  }
  std::string_view Text() const { return Held; }
  // Whether bytes past the limit were left out.
  bool Cut() const { return GoesOn; }

 private:
  const std::size_t Limit;
  std::string Held;
  bool GoesOn = false;
};

// A field with its escapes undone as its bytes come, and "\h" with the hash
// of a long key where one may end it.
class TEscapedField {
 public:
  explicit TEscapedField(bool hashMayEnd) : HashMayEnd(hashMayEnd) {}

  template <class TTake>
  void Add(std::string_view bytes, const TTake& take) {
    while (!bytes.empty() && !Bad) {
      // Nothing may follow the hash.
      if (EndHash) {
        Bad = true;
        return;
      }
      if (Escape.empty()) {
        const std::size_t backslash = bytes.find('\\');
        if (backslash != 0) take(bytes.substr(0, backslash));
        if (backslash == std::string_view::npos) return;
        Escape = '\\';
        bytes.remove_prefix(backslash + 1);
        continue;
      }
      DecodeEscapeByte(bytes.front(), take);
      bytes.remove_prefix(1);
    }
  }

  // Whether the field was written wrong: an escape that is none, or one cut
  // short by the field's end.
  bool Malformed() const { return Bad || !Escape.empty(); }
  // The hash of a long key, when one ends the field.
  const std::optional<std::uint64_t>& Hash() const { return EndHash; }

  void Clear() {
    Escape.clear();
    Bad = false;
    EndHash.reset();
  }

 private:
  template <class TTake>
  void DecodeEscapeByte(char byte, const TTake& take) {
    Escape += byte;
    if (Escape.size() == 2) {
      if (byte == '\\') {
        take(std::string_view("\\"));
        Escape.clear();
      } else if (byte != 'x' && !(byte == 'h' && HashMayEnd)) {
        Bad = true;
      }
      return;
    }
    if (HexValue(byte) < 0) {
      Bad = true;
      return;
    }
    const std::size_t digits = Escape[1] == 'x' ? 2 : 16;
    if (Escape.size() < 2 + digits) return;
    std::uint64_t value = 0;
    for (std::size_t i = 2; i < Escape.size(); ++i) {
      value = value * 16 + static_cast<std::uint64_t>(HexValue(Escape[i]));
    }
    if (Escape[1] == 'x') {
      const char undone = static_cast<char>(value);
      take(std::string_view(&undone, 1));
    } else {
      EndHash = value;
    }
    Escape.clear();
  }

  const bool HashMayEnd;
  // A backslash and what followed it so far.
  std::string Escape;
  bool Bad = false;
  std::optional<std::uint64_t> EndHash;
};

class TBaselineReader {
 public:
  TBaselineReader(const std::string& path, TTextStore& texts, std::vector<TBaselineEntry>& entries)
      : Path(path), Texts(texts), Entries(entries) {}

  void Feed(std::string_view bytes);
  void Finish();

 private:
  // Where the line being read stands.
  enum class TPlace { Header, LineStart, Comment, Fields };

  void ConsumeFieldBytes(std::string_view bytes);
  void EndField();
  void EndLine();
  void CheckHeader();
  void AcceptEntry();
  TBaselineError Failure(const std::string& reason) const {
    return TBaselineError(Path + ":" + std::to_string(LineNumber) + ": " + reason);
  }

  const std::string& Path;
  TTextStore& Texts;
  std::vector<TBaselineEntry>& Entries;

  TPlace Place = TPlace::Header;
  std::int64_t LineNumber = 1;
  // A CR ended the last line: a LF right after it ends none.
  bool AfterCarriageReturn = false;
  THeldStart Header{kByteOrderMark.size() + kQuotedBytes};

  // The entry being read: which field, and each field so far.
  std::int64_t Field = 0;
  TEscapedField FileEscapes{false};
  std::string File;
  bool FileTooLong = false;
  THeldStart Kind{kQuotedBytes};
  TEscapedField KeyEscapes{true};
  TKeySummary Key;
  THeldStart Hash{kQuotedBytes};
  // The last entry's file as kept: the entries of a file come together.
  std::string_view LastFile;
};

bool IsLineEndOrTab(char byte) {
  return byte <= '\r' && (byte == '\n' || byte == '\r' || byte == '\t');
}

void TBaselineReader::Feed(std::string_view bytes) {
  while (!bytes.empty()) {
    if (AfterCarriageReturn) {
      AfterCarriageReturn = false;
      if (bytes.front() == '\n') {
        bytes.remove_prefix(1);
        continue;
      }
    }
    std::size_t end = 0;
    while (end < bytes.size() && !IsLineEndOrTab(bytes[end])) ++end;
    if (end > 0) ConsumeFieldBytes(bytes.substr(0, end));
    if (end == bytes.size()) return;
    const char ending = bytes[end];
    bytes.remove_prefix(end + 1);
    if (ending == '\t') {
      EndField();
    } else {
      EndLine();
      AfterCarriageReturn = ending == '\r';
    }
  }
}

void TBaselineReader::ConsumeFieldBytes(std::string_view bytes) {
  switch (Place) {
    case TPlace::Header:
      Header.Add(bytes);
      return;
    case TPlace::Comment:
      return;
    case TPlace::LineStart:
      if (bytes.front() == '#') {
        Place = TPlace::Comment;
        return;
      }
      Place = TPlace::Fields;
      break;
    case TPlace::Fields:
      break;
  }
  switch (Field) {
    case 0:
      FileEscapes.Add(bytes, [this](std::string_view undone) {
        if (File.size() + undone.size() > kFileBytes) {
          FileTooLong = true;
        } else {
          File.append(undone);
        }
      });
      break;
    case 1:
      Kind.Add(bytes);
      break;
    case 2:
      KeyEscapes.Add(bytes, [this](std::string_view undone) { Key.Add(undone); });
      break;
    case 3:
      Hash.Add(bytes);
      break;
    default:
      break;
  }
}

void TBaselineReader::EndField() {
  switch (Place) {
    case TPlace::Header:
      Header.Add("\t");
      return;
    case TPlace::Comment:
      return;
    case TPlace::LineStart:
    case TPlace::Fields:
      Place = TPlace::Fields;
      ++Field;
      return;
  }
}

void TBaselineReader::EndLine() {
  if (Place == TPlace::Header) CheckHeader();
  if (Place == TPlace::Fields) AcceptEntry();
  Place = TPlace::LineStart;
  ++LineNumber;
}

void TBaselineReader::Finish() {
  if (Place == TPlace::Header && !Header.Cut() &&
      (Header.Text().empty() || Header.Text() == kByteOrderMark)) {
    throw Failure("empty: a baseline's first line is \"" + std::string(kBaselineHeader) + "\"");
  }
  EndLine();
}

void TBaselineReader::CheckHeader() {
  std::string_view line = Header.Text();
  if (line.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    line.remove_prefix(kByteOrderMark.size());
  }
  if (line.substr(0, kBaselineHeaderStart.size()) != kBaselineHeaderStart) {
    throw Failure("not a kestrine-lint baseline: the first line must be \"" +
                  std::string(kBaselineHeader) + "\"");
  }
  if (line != kBaselineHeader || Header.Cut()) {
    throw Failure("a baseline of another version (\"" + Quoted(line, Header.Cut()) +
                  "\"); this kestrine-lint reads \"" + std::string(kBaselineHeader) + "\"");
  }
  Header.Clear();
}

std::optional<std::uint32_t> LineHashWritten(std::string_view text, bool& valid) {
  valid = true;
  if (text == "-") return std::nullopt;
  valid = text.size() == 8;
  std::uint32_t value = 0;
  for (const char c : text) {
    const int digit = HexValue(c);
    if (digit < 0) valid = false;
    value = value * 16 + static_cast<std::uint32_t>(digit < 0 ? 0 : digit);
  }
  return value;
}

void TBaselineReader::AcceptEntry() {
  const std::int64_t count = Field + 1;
  if (count != 4) {
    throw Failure("an entry is FILE, KIND, KEY and HASH separated by tabs; this line has " +
                  std::to_string(count) + (count == 1 ? " field" : " fields"));
  }
  // A path written as Windows shows it: lang\messages.jpn.
  if (FileEscapes.Malformed()) {
    throw Failure(
        "the file has a backslash that starts no escape: a baseline separates folders by \"/\", "
        "and \"\\\\\" is a backslash in a name");
  }
  if (KeyEscapes.Malformed()) {
    throw Failure(
        "a backslash starts neither \"\\\\\", \"\\xHH\" nor, at the end of a key, \"\\h\" and "
        "16 hex digits");
  }
  if (File.empty()) throw Failure("the file is empty");
  if (FileTooLong) {
    throw Failure("the file is longer than any path (" + std::to_string(kFileBytes) + " bytes)");
  }
  const auto kind = Kind.Cut() ? std::nullopt : FindingKindNamed(Kind.Text());
  if (!kind) throw Failure("unknown kind \"" + Quoted(Kind.Text(), Kind.Cut()) + "\"");
  bool valid = false;
  const std::optional<std::uint32_t> lineHash =
      Hash.Cut() ? std::nullopt : LineHashWritten(Hash.Text(), valid);
  if (!valid) {
    throw Failure("the hash \"" + Quoted(Hash.Text(), Hash.Cut()) +
                  "\" is neither eight hex digits nor \"-\"");
  }
  TBaselineKey key = Key.Key();
  if (KeyEscapes.Hash()) {
    if (key.WholeHash) {
      throw Failure("a long key's start, before \"\\h\", is longer than " +
                    std::to_string(kKeyStartBytes) + " bytes");
    }
    key.WholeHash = KeyEscapes.Hash();
  }
  if (File != LastFile) LastFile = Texts.Keep(File);
  TBaselineEntry entry;
  entry.File = LastFile;
  entry.Kind = *kind;
  entry.Key = {Texts.Keep(key.Text), key.WholeHash};
  entry.LineHash = lineHash;
  entry.SourceLine = LineNumber;
  Entries.push_back(entry);

  Field = 0;
  FileEscapes.Clear();
  File.clear();
  Kind.Clear();
  KeyEscapes.Clear();
  Key.Clear();
  Hash.Clear();
}

}  // namespace

TBaseline::TBaseline(const std::string& path, const TBaselineBlocks& blocks) {
  TBaselineReader reader(path, Texts, Read);
  blocks([&reader](const char* bytes, std::size_t count) { reader.Feed({bytes, count}); });
  reader.Finish();
}

bool IsBaselineStart(std::string_view firstBytes) {
  if (firstBytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    firstBytes.remove_prefix(kByteOrderMark.size());
  }
  const std::string_view line = firstBytes.substr(0, firstBytes.find_first_of("\r\n"));
  if (line.substr(0, kBaselineHeaderStart.size()) != kBaselineHeaderStart) return false;
  const std::string_view version = line.substr(kBaselineHeaderStart.size());
  return !version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace kestrine
