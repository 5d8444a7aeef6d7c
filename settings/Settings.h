// The reader's settings as the configuration file keeps them: margins,
// scroll speed, note display mode and the eight reading colours.
#pragma once

#include <array>
#include <cstdint>

#include "ui/platform/Hardware.h"

namespace korven::settings {

// DAC registers 7 to 14 hold the user's colours.
constexpr int FIRST_SETTINGS_COLOUR = 7;
constexpr int SETTINGS_COLOUR_COUNT = 8;

using SettingsColours = std::array<platform::Rgb6, SETTINGS_COLOUR_COUNT>;

constexpr std::uint8_t DEFAULT_MARGIN = 12;
constexpr std::uint16_t DEFAULT_SCROLL_SPEED = 4;
// Scroll speeds run from 0, the fastest, to this one.
constexpr std::uint16_t SLOWEST_SCROLL_SPEED = 9;
constexpr std::uint8_t DEFAULT_NOTE_MODE = 1;  // markers

constexpr SettingsColours DEFAULT_COLOURS = {{
    {0x00, 0x00, 0x00},
    {0x30, 0x27, 0x1A},
    {0x24, 0x27, 0x18},
    {0x28, 0x28, 0x29},
    {0x2C, 0x2A, 0x14},
    {0x30, 0x32, 0x30},
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0x00},
}};

// Registers 8 to 12 on a grey display.
constexpr int FIRST_GREY_SETTINGS_COLOUR = 8;
constexpr std::array<platform::Rgb6, 5> GREY_SETTINGS_COLOURS = {{
    {0x2E, 0x2E, 0x2E},
    {0x24, 0x27, 0x18},
    {0x32, 0x32, 0x32},
    {0x2C, 0x2A, 0x14},
    {0x3D, 0x3D, 0x3D},
}};

struct Settings {
  std::uint8_t leftMargin = DEFAULT_MARGIN;
  std::uint8_t rightMargin = DEFAULT_MARGIN;
  std::uint16_t scrollSpeed = DEFAULT_SCROLL_SPEED;
  std::uint8_t noteMode = DEFAULT_NOTE_MODE;
  SettingsColours colours = DEFAULT_COLOURS;
};

// The grey variants replace registers 8 to 12 of the settings colours.
void useGreySettingsColours(Settings& settings);

}  // namespace korven::settings
