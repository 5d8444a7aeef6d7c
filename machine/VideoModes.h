// What a VGA BIOS mode set does to the video state: clears display memory,
// resets the CRTC, cursor and pages, loads the default palette when default
// palette loading is on, and in text mode loads the ROM font.
#pragma once

#include <array>
#include <cstdint>

#include "machine/Machine.h"

namespace korven::machine {

// A blank text cell as a mode set leaves it: a space in light grey on black.
constexpr ScreenCell BLANK_TEXT_CELL = makeCell(' ', 0x07);
constexpr std::uint8_t DEFAULT_CURSOR_START = 0x0D;
constexpr std::uint8_t DEFAULT_CURSOR_END = 0x0E;

// The attribute palette a mode set loads: the EGA colours of DAC registers
// 0-5, 14h, 7 and 38h-3Fh; border 0.
constexpr std::array<std::uint8_t, PALETTE_REGISTERS + 1> VGA_DEFAULT_PALETTE = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x00};

// The DAC register a mode set loads: the 64 EGA colours (bits 0-2 blue,
// green, red at two thirds; bits 3-5 the same at one third) and black above.
Rgb6 vgaDefaultDacColour(int index);
// The grey a monochrome VGA shows for a colour (30% red, 59% green, 11% blue).
Rgb6 greySummed(Rgb6 colour);

void setVideoMode(Machine& machine, int mode);

}  // namespace korven::machine
