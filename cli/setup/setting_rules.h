// The rules the settings in force are held to before a run is set up,
// whichever way in asked for it.
#pragma once

#include <optional>

#include "setup/lint_settings.h"
#include "setup/settings_in_force.h"
#include "setup/setup_error.h"

namespace kestrine {

// The first rule that settings break, or none: texts-was needs texts-from,
// and so does a width as wide as the reference's;
// a baseline that the project file names must be there, unless the run
// writes it, which is how it comes to be: then settings read none.
std::optional<TSetupError> HoldToSettingRules(const TSettingsInForce& inForce,
                                              TLintSettings& settings);

}  // namespace kestrine
