/*
 * Parses a message's body in place into a RapidJSON document, with a handler between reader and
 * document that counts the open objects and arrays. ParseMessageJson first rewrites lone
 * surrogates, then runs the parse through Populate and turns its outcome into a status with a byte
 * offset. Strings of the document may point into body, so body has to outlive the document and
 * stay unchanged while it is used.
 */
#include "lsp/message_json.h"

#include <cstdint>

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "lsp/lone_surrogates.h"

namespace kestrine {
namespace {

// Hands each event on to the document, and stops the parse at the first
// value nested deeper than the bound.
class TDepthBoundHandler {
 public:
  explicit TDepthBoundHandler(rapidjson::Document& into) : Into(into) {}

  bool Null() { return Into.Null(); }
  bool Bool(bool value) { return Into.Bool(value); }
  bool Int(int value) { return Into.Int(value); }
  bool Uint(unsigned value) { return Into.Uint(value); }
  bool Int64(std::int64_t value) { return Into.Int64(value); }
  bool Uint64(std::uint64_t value) { return Into.Uint64(value); }
  bool Double(double value) { return Into.Double(value); }
  bool RawNumber(const char* text, rapidjson::SizeType length, bool copy) {
    return Into.RawNumber(text, length, copy);
  }
  bool String(const char* text, rapidjson::SizeType length, bool copy) {
    return Into.String(text, length, copy);
  }
  bool Key(const char* text, rapidjson::SizeType length, bool copy) {
    return Into.Key(text, length, copy);
  }
  // Deeper is asked first, so a refused object never reaches the document; the false returned ends
  // the parse.
  bool StartObject() { return Deeper() && Into.StartObject(); }
  bool EndObject(rapidjson::SizeType members) {
    // Depth counts what is open now, not what was seen: "[[],[]]" reaches 2, never 3.
    --Depth;
    return Into.EndObject(members);
  }
  bool StartArray() { return Deeper() && Into.StartArray(); }
  bool EndArray(rapidjson::SizeType elements) {
    --Depth;
    return Into.EndArray(elements);
  }

  // Holds after the parse too: a refusal leaves Depth at 1001, and no end event follows to lower
  // it.
  bool WentTooDeep() const { return Depth > kDeepestNesting; }

 private:
  bool Deeper() { return ++Depth <= kDeepestNesting; }

  rapidjson::Document& Into;
  unsigned Depth = 0;
};

std::string AtByte(std::size_t offset) {
  return " (at byte " + std::to_string(offset) + ")";
}

}  // namespace

TMessageJson ParseMessageJson(std::string& body, rapidjson::Document& message) {
  // Has to come before the parse, which would fail on a lone surrogate. Lengths do not change, so
  // the offsets in a Problem still fit the body as it came.
  ReplaceLoneSurrogateEscapes(body);
  rapidjson::ParseResult result;
  bool tooDeep = false;
  // The parse's own stack, not the program's, holds its depth.
  auto parse = [&](rapidjson::Document& into) {
    TDepthBoundHandler handler(into);
    // The stream has no length and reads up to a zero byte, which std::string keeps after its last
    // character.
    rapidjson::InsituStringStream stream(body.data());
    rapidjson::Reader reader;
    result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseInsituFlag>(stream, handler);
    tooDeep = handler.WentTooDeep();
    // On false, Populate does not take a root value from the unfinished parse.
    return !result.IsError();
  };
  message.Populate(parse);
  // Asked before IsError, since a parse stopped by the handler is an error too and would otherwise
  // be reported as NotJson.
  if (tooDeep) {
    return {TMessageJsonStatus::TooDeep, "the message is nested deeper than " +
                                             std::to_string(kDeepestNesting) + " levels" +
                                             AtByte(result.Offset())};
  }
  if (result.IsError()) {
    return {TMessageJsonStatus::NotJson, std::string("the message is not JSON: ") +
                                             rapidjson::GetParseError_En(result.Code()) +
                                             AtByte(result.Offset())};
  }
  return {};
}

}  // namespace kestrine
