// A message's body read as JSON where it lies, so that a document's text is
// held once. Nesting is bounded: the parse keeps its depth on the heap, and a
// value deeper than kDeepestNesting is refused, so that nothing after it that
// walks a value (a client's diagnostic written back in a quick fix) meets a
// depth its stack cannot hold.
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace kestrine {

// Far deeper than any message of the protocol.
inline constexpr unsigned kDeepestNesting = 1000;

enum class TMessageJsonStatus {
  Parsed,
  NotJson,  // Problem says why and where
  TooDeep,  // Problem says where
};

struct TMessageJson {
  TMessageJsonStatus Status = TMessageJsonStatus::Parsed;
  std::string Problem;
};

// Parses body into message, rewriting body's bytes as it goes; its lone
// surrogate escapes read as U+FFFD.
TMessageJson ParseMessageJson(std::string& body, rapidjson::Document& message);

}  // namespace kestrine
