// How this system spells paths: on Windows a backslash separates folders and
// "C:" names a drive; elsewhere both are ordinary characters of a name.
#pragma once

namespace kestrine {

enum class TPathStyle { Posix, Windows };

#ifdef _WIN32
constexpr TPathStyle kNativePathStyle = TPathStyle::Windows;
#else
constexpr TPathStyle kNativePathStyle = TPathStyle::Posix;
#endif

}  // namespace kestrine
