// What --help says after the options: files, the key list and the reference
// translation, the formats and kinds as their tables give them, the
// baseline, exit statuses and colour.
#pragma once

#include <string>

namespace kestrine {

std::string HelpFooter();

}  // namespace kestrine
