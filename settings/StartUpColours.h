// The fixed colours of the title screen and the dialogs, and the two that
// change when reading begins. A grey display gets grey variants of some.
#pragma once

#include <array>

#include "ui/platform/Hardware.h"
#include "ui/platform/Platform.h"

namespace korven::settings {

struct ColourRegister {
  int index;
  platform::Rgb6 colour;
};

// Registers 1 to 6 and 15, set before the title screen is drawn.
std::array<ColourRegister, 7> startUpColours(bool monochrome);
// Registers 2 and 5, set when the title screen is left.
std::array<ColourRegister, 2> readingColours(bool monochrome);

// The attribute palette that shows text colour i in DAC register i.
void setIdentityPalette(platform::Platform& platform);

template <std::size_t N>
void setColourRegisters(platform::Platform& platform, const std::array<ColourRegister, N>& registers) {
  for (const ColourRegister& r : registers) platform.setDacRegister(r.index, r.colour);
}

}  // namespace korven::settings
