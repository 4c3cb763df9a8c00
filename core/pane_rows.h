// The rows that one call hands a pane: their bytes end to end in one buffer,
// with the end of each row kept apart. Nothing separates the rows, so a row
// may hold any byte, a line feed included, and still stays one row.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "narrow_text.h"

namespace kestrine {

class TPaneRows {
 public:
  std::size_t Count() const { return Ends.size(); }
  bool Empty() const { return Ends.empty(); }
  std::string_view Row(std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : Ends[i - 1];
    return std::string_view(Text).substr(start, Ends[i] - start);
  }
  // Every row's bytes end to end, without separators.
  std::string_view Bytes() const { return Text; }

  // Room for rows rows of bytes bytes in all, so that filling them allocates
  // nothing more.
  void Reserve(std::size_t rows, std::size_t bytes) {
    Ends.reserve(rows);
    Text.reserve(bytes);
  }
  void AddRow(std::string_view row) {
    Text += row;
    Ends.push_back(Text.size());
  }
  // Adds one row that write(TNarrowText& out) appends to out, in place.
  template <typename TWriter>
  void WriteRow(TWriter&& write) {
    write(Text);
    Ends.push_back(Text.size());
  }

 private:
  TNarrowText Text;
  std::vector<std::size_t> Ends;
};

}  // namespace kestrine
