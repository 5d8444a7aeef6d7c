/*
 * Overwrites colours[1] to colours[5], which are registers 8 to 12, and leaves entries 0, 6 and 7
 * alone.
 */
#include "settings/Settings.h"

#include <algorithm>

namespace korven::settings {

void useGreySettingsColours(Settings& settings) {
  std::copy(GREY_SETTINGS_COLOURS.begin(), GREY_SETTINGS_COLOURS.end(),
            settings.colours.begin() + (FIRST_GREY_SETTINGS_COLOUR - FIRST_SETTINGS_COLOUR));
}

}  // namespace korven::settings
