/*
 * Builds the short lists of DAC registers and colours for the title screen and for reading, and
 * loads the identity palette. Each list starts with its colour values; for a monochrome display
 * some entries are then replaced, found by register number. The lists are only returned, so the
 * caller has to send them to the platform.
 */
#include "settings/StartUpColours.h"

namespace korven::settings {
namespace {

constexpr platform::Rgb6 GREY_BLACK = {0x00, 0x00, 0x00};
constexpr platform::Rgb6 GREY_BRIGHT = {0x3C, 0x3C, 0x3C};
// The registers a grey display changes.
constexpr int GREY_BLACK_REGISTER = 3;
constexpr int GREY_BRIGHT_REGISTER = 4;
constexpr int READING_GREY_REGISTER = 5;

// A register that is not in the list is passed over silently, so a wrong index would leave the
// colours as they were.
template <std::size_t N>
void setRegister(std::array<ColourRegister, N>& registers, int index, platform::Rgb6 colour) {
  for (ColourRegister& r : registers)
    if (r.index == index) r.colour = colour;
}

}  // namespace

std::array<ColourRegister, 7> startUpColours(bool monochrome) {
  std::array<ColourRegister, 7> colours = {{
      {1, {0x00, 0x31, 0x37}},
      {2, {0x24, 0x27, 0x18}},
      {3, {0x15, 0x3F, 0x15}},
      {4, {0x3A, 0x0F, 0x0F}},
      {5, {0x38, 0x2E, 0x24}},
      {6, {0x3A, 0x39, 0x00}},
      {15, {0x3D, 0x38, 0x2F}},
  }};
  if (monochrome) {
    setRegister(colours, GREY_BLACK_REGISTER, GREY_BLACK);
    setRegister(colours, GREY_BRIGHT_REGISTER, GREY_BRIGHT);
  }
  return colours;
}

std::array<ColourRegister, 2> readingColours(bool monochrome) {
  std::array<ColourRegister, 2> colours = {{
      {2, {0x1E, 0x1E, 0x1E}},
      {5, {0x2A, 0x2A, 0x2A}},
  }};
  // Register 2 needs no variant, since its three parts are already equal.
  if (monochrome) setRegister(colours, READING_GREY_REGISTER, GREY_BRIGHT);
  return colours;
}

void setIdentityPalette(platform::Platform& platform) {
  // One element more than there are palette registers, for the border colour.
  std::array<std::uint8_t, platform::PALETTE_REGISTERS + 1> registers{};
  for (int i = 0; i < platform::PALETTE_REGISTERS; ++i)
    registers[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  registers[platform::BORDER_REGISTER] = 0;
  platform.setAllPaletteRegisters(registers);
}

}  // namespace korven::settings
