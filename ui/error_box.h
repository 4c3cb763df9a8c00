#pragma once

#include <string>

namespace kestrine {

// Shows an error as the program reports every error: a modal box with the
// error icon and an OK button, captioned with the application title, the
// message ending in a full stop by the usual rule.
void ShowErrorBox(const std::string& message);

}  // namespace kestrine
