#include "setup/plain_toml.h"

#include <optional>

#include <fmt/format.h>

#include "utf8_character.h"

namespace kestrine {
namespace {

constexpr std::string_view kTripleQuote = "\"\"\"";
constexpr std::string_view kTripleApostrophe = "'''";

// Writes the plain text of the file's bytes, a character at a time, in the
// state of the string or comment the character stands in.
class TPlainTomlWriter {
 public:
  explicit TPlainTomlWriter(std::string_view bytes) : Bytes(bytes) {
    Plain.Columns.emplace_back(1, 0);
  }

  std::variant<TPlainToml, TTomlFault> Write() {
    while (At < Bytes.size()) {
      const char c = Bytes[At];
      if (static_cast<unsigned char>(c) >= 0x80) {
        if (std::optional<TTomlFault> fault = ConsumeBeyondAscii()) return *fault;
        continue;
      }
      switch (State) {
        case TState::Plain:
          ConsumeInPlain(c);
          break;
        case TState::Comment:
          if (c == '\n') State = TState::Plain;
          Copy(1);
          break;
        case TState::Basic:
        case TState::MultiBasic:
          ConsumeInBasic(c);
          break;
        case TState::Literal:
        case TState::MultiLiteral:
          ConsumeInLiteral(c);
          break;
      }
    }
    return std::move(Plain);
  }

 private:
  enum class TState { Plain, Comment, Basic, Literal, MultiBasic, MultiLiteral };

  bool Starts(std::string_view text) const { return Bytes.substr(At, text.size()) == text; }

  void Put(std::string_view text) {
    Plain.Text += text;
    for (std::size_t k = 0; k < text.size(); ++k) Plain.Columns.back().push_back(Column);
  }

  // Copies count bytes of the file as they are.
  void Copy(std::size_t count) {
    for (std::size_t k = 0; k < count && At < Bytes.size(); ++k, ++At) {
      Put(Bytes.substr(At, 1));
      if (Bytes[At] == '\n') {
        ++Line;
        Column = 1;
        Plain.Columns.emplace_back(1, 0);
      } else {
        ++Column;
      }
    }
  }

  // Writes text for count bytes of the file.
  void Replace(std::string_view text, std::size_t count) {
    Put(text);
    At += count;
    Column += count;
  }

  TTomlFault FaultHere(const char* reason) const {
    return {static_cast<std::int64_t>(Line), static_cast<std::int64_t>(Column), reason};
  }

  // A character beyond ASCII: an escape in a string, "?" in a comment.
  std::optional<TTomlFault> ConsumeBeyondAscii() {
    const std::optional<TUtf8Character> character = Utf8CharacterAt(Bytes, At);
    if (!character) return FaultHere("the file is not UTF-8 here");
    if (State == TState::Plain)
      return FaultHere("a character beyond ASCII outside a string or comment");
    const auto codePoint = static_cast<std::uint32_t>(character->CodePoint);
    Put(State == TState::Comment
            ? std::string("?")
            : fmt::format(codePoint > 0xFFFF ? "\\U{:08X}" : "\\u{:04X}", codePoint));
    At += character->Length;
    ++Column;
    return std::nullopt;
  }

  // Outside strings and comments: where one starts.
  void ConsumeInPlain(char c) {
    if (c == '#') {
      State = TState::Comment;
    } else if (Starts(kTripleQuote)) {
      State = TState::MultiBasic;
      return Copy(3);
    } else if (Starts(kTripleApostrophe)) {
      State = TState::MultiLiteral;
      return Replace(kTripleQuote, 3);
    } else if (c == '"') {
      State = TState::Basic;
    } else if (c == '\'') {
      State = TState::Literal;
      return Replace("\"", 1);
    }
    Copy(1);
  }

  // In a basic string: an escape is copied whole, lest its quote end it.
  void ConsumeInBasic(char c) {
    if (c == '\\' && At + 1 < Bytes.size() && static_cast<unsigned char>(Bytes[At + 1]) < 0x80) {
      return Copy(2);
    }
    if (State == TState::MultiBasic && Starts(kTripleQuote)) {
      State = TState::Plain;
      return Copy(3);
    }
    if (State == TState::Basic && c == '"') State = TState::Plain;
    Copy(1);
  }

  // In a literal string, written as the basic string of the same text.
  void ConsumeInLiteral(char c) {
    const bool multiLine = State == TState::MultiLiteral;
    const std::string_view end = multiLine ? kTripleApostrophe : std::string_view("'");
    if (Starts(end)) {
      State = TState::Plain;
      return Replace(multiLine ? kTripleQuote : std::string_view("\""), end.size());
    }
    // What a basic string must escape.
    if (c == '\\' || c == '"') return Replace(c == '\\' ? "\\\\" : "\\\"", 1);
    Copy(1);
  }

  std::string_view Bytes;
  std::size_t At = 0;
  // Of the file, where the next character starts.
  std::size_t Line = 1, Column = 1;
  TState State = TState::Plain;
  TPlainToml Plain;
};

}  // namespace

std::size_t TPlainToml::FileColumn(std::size_t line, std::size_t column) const {
  if (line == 0 || line > Columns.size()) return column;
  const std::vector<std::size_t>& columns = Columns[line - 1];
  if (column < columns.size()) return columns[column];
  return columns.empty() ? column : columns.back() + 1;
}

std::variant<TPlainToml, TTomlFault> PlainToml(std::string_view bytes) {
  return TPlainTomlWriter(bytes).Write();
}

}  // namespace kestrine
