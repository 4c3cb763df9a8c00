// Texts kept for good: each stays where it was put while more are added, and
// tens of thousands of short texts cost a few allocations.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace kestrine {

class TTextStore {
 public:
  std::string_view Keep(std::string_view text);

 private:
  std::vector<std::unique_ptr<char[]>> Chunks;
  char* Free = nullptr;
  std::size_t Left = 0;
};

}  // namespace kestrine
