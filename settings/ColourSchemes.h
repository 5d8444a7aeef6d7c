// The stored colour schemes the colours panel loads with D: each the eight
// reading colours of DAC registers 7 to 14, laid out as the settings keep
// them. Scheme 0 is the default settings colours.
#pragma once

#include <array>

#include "settings/Settings.h"

namespace korven::settings {

using ColourScheme = SettingsColours;

constexpr int COLOUR_SCHEME_COUNT = 10;
// A monochrome display is offered only the first two, in grey.
constexpr int MONOCHROME_SCHEME_COUNT = 2;

extern const std::array<ColourScheme, COLOUR_SCHEME_COUNT> COLOUR_SCHEMES;

// Scheme `index` as the panel offers it: schemes 0 and 1 hold grey variants
// when `monochrome` is set.
ColourScheme colourScheme(int index, bool monochrome);

}  // namespace korven::settings
