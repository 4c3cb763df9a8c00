// Paths beyond MAX_PATH (260 characters) on Windows.
#pragma once

#include <string>

namespace kestrine {

// A path the system's wide file calls open at any length. One shorter than
// MAX_PATH, or one already in the "\\?\" form, is returned as it is. A longer
// one is made full (the current folder before a relative one, "." and ".."
// resolved, "/" turned into "\") and given the "\\?\" prefix ("\\?\UNC\" for
// a network path), with which the system takes it literally and at any length.
std::wstring ExtendedLengthPath(const std::wstring& path);

}  // namespace kestrine
