// Sinks whose text stays in the program: kept in a string, only counted, or
// handed to a function a block at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "io/output_sink.h"

namespace kestrine {

class TStringSink : public TOutputSink {
 public:
  explicit TStringSink(std::string& text) : Text(text) {}
  bool Write(std::string_view utf8) override {
    Text.append(utf8);
    return true;
  }

 private:
  std::string& Text;
};

// What a text would weigh, without keeping it.
class TCountingSink : public TOutputSink {
 public:
  bool Write(std::string_view utf8) override {
    Count += utf8.size();
    return true;
  }
  std::size_t Size() const { return Count; }

 private:
  std::size_t Count = 0;
};

using TBlockPass = std::function<void(std::string_view block)>;

class TPassingSink : public TOutputSink {
 public:
  explicit TPassingSink(const TBlockPass& pass) : Pass(pass) {}
  bool Write(std::string_view utf8) override {
    Pass(utf8);
    return true;
  }

 private:
  const TBlockPass& Pass;
};

}  // namespace kestrine
