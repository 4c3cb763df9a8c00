// The messages of the Language Server Protocol's base layer, as they come in:
// a header of "Name: value" lines ended by CR LF, a blank line, then
// Content-Length bytes of body.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace kestrine {

// Reads up to count bytes into buffer; 0 at the end of the input.
using TByteSource = std::function<std::size_t(char* buffer, std::size_t count)>;

// A body larger than this is refused unread: an editor's largest document,
// escaped as JSON, stays well below it.
inline constexpr std::size_t kLargestMessage = std::size_t{16} << 20;

enum class TMessageStatus {
  Body,       // Body holds the message's bytes
  BadHeader,  // Problem says why; the bytes up to the header's blank line are passed over
  TooLarge,   // Problem says how large; the body's bytes are passed over, never held
  End,        // the input ended, or ended within a message
};

struct TMessage {
  TMessageStatus Status = TMessageStatus::End;
  std::string Body;
  std::string Problem;
};

class TMessageReader {
 public:
  explicit TMessageReader(TByteSource source, std::size_t largestBody = kLargestMessage)
      : Source(std::move(source)), LargestBody(largestBody) {}

  TMessage Next();

 private:
  // Reads more of the input after what is held; false at its end.
  bool Fill();
  // The next header line without its line end, at most kLongestHeaderLine
  // bytes of it (a longer one is passed over and marked too long); false
  // at the end of the input.
  bool NextHeaderLine(std::string& line, bool& tooLong);
  // Moves count bytes of the body into body (or passes them over when body
  // is null); false when the input ends first.
  bool ConsumeBody(std::size_t count, std::string* body);

  static constexpr std::size_t kLongestHeaderLine = 1024;
  static constexpr std::size_t kBlock = 64 * 1024;

  TByteSource Source;
  std::size_t LargestBody;
  std::string Held;
  std::size_t Start = 0;  // of what is not taken yet in Held
};

}  // namespace kestrine
