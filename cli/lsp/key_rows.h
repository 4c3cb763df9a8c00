// The key lines of a language file as the editor's rows: the key of the row
// at a position, the row a key is first given on, and one symbol per key line.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "lsp/rpc_messages.h"
#include "lsp/text_positions.h"

namespace kestrine {

struct TKeyRow {
  std::string_view Key;
  std::string_view Value;  // after the first "="
  std::size_t Start = 0;   // the row's byte offset
};

// The key of the row (from 0); none for a comment or a row without "=".
std::optional<TKeyRow> KeyRowAt(std::string_view text, std::int64_t row,
                                TPositionEncoding encoding);

// The row of the first line that gives key, as the check reads lines (they
// end at CR only), if any.
std::optional<TRange> RowGivingKey(std::string_view text, std::string_view key,
                                   TPositionEncoding encoding);

// DocumentSymbol[]: one per line that gives a key, named by the key.
void WriteKeySymbols(TRpcWriter& writer, std::string_view text, TPositionEncoding encoding);

}  // namespace kestrine
