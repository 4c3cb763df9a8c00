#pragma once

namespace kestrine {

// Texts the check run puts on the window, in UTF-8.
inline constexpr const char* ProgramTitle = "Check for Kestrine Version 2.00 beta.10";
inline constexpr const char* SourceCaption = "Source lines / 原本";
inline constexpr const char* ConformCaption = "Conformed lines / 正しい行";
inline constexpr const char* MissingCaption = "Missing lines / 足りない行";
inline constexpr const char* IgnoreCaption = "Ignore lines / 無視された行";
inline constexpr const char* DuplicateCaption = "Duplicate lines / 重複している行";

}  // namespace kestrine
