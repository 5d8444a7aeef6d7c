/*
 * Brings the video state to what a mode set leaves and works out the default colours. setVideoMode
 * resets registers, cursor and display memory, then reloads the font in text mode, and last the
 * palette and DAC if default loading is on. Each DAC colour is derived from its index and passes
 * through the grey sum when the display is monochrome.
 */
#include "machine/VideoModes.h"

#include <algorithm>

#include "machine/RomFont.h"

namespace korven::machine {
namespace {

constexpr int EGA_COLOURS = 64;
constexpr std::uint8_t TWO_THIRDS = 42;
constexpr std::uint8_t ONE_THIRD = 21;
constexpr int RED_WEIGHT = 30, GREEN_WEIGHT = 59, BLUE_WEIGHT = 11, WEIGHT_TOTAL = 100;

void loadDefaultPalette(Machine& machine) {
  VideoState& video = machine.video;
  video.palette = VGA_DEFAULT_PALETTE;
  for (int index = 0; index < DAC_REGISTERS; ++index) {
    const Rgb6 colour = vgaDefaultDacColour(index);
    video.dac[static_cast<std::size_t>(index)] = machine.monochromeDisplay ? greySummed(colour) : colour;
  }
}

}  // namespace

Rgb6 vgaDefaultDacColour(int index) {
  if (index < 0 || index >= EGA_COLOURS) return {};
  // Each channel adds 42 for its high bit and 21 for its low bit. Index 14h has bits 2 and 4 set,
  // which gives red 42, green 21, blue 0: brown.
  auto level = [index](int highBit, int lowBit) {
    return static_cast<std::uint8_t>(((index >> highBit) & 1) * TWO_THIRDS + ((index >> lowBit) & 1) * ONE_THIRD);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

Rgb6 greySummed(Rgb6 colour) {
  // Half the divisor is added so the division rounds to nearest: 42, 21, 0 gives 2549 / 100 = 25.
  const int grey =
      (colour.red * RED_WEIGHT + colour.green * GREEN_WEIGHT + colour.blue * BLUE_WEIGHT + WEIGHT_TOTAL / 2) /
      WEIGHT_TOTAL;
  const auto level = static_cast<std::uint8_t>(grey);
  return {level, level, level};
}

void setVideoMode(Machine& machine, int mode) {
  VideoState& video = machine.video;
  video.mode = mode;
  video.visiblePage = 0;
  video.startAddress = 0;
  video.presetRowScan = 0;
  video.cursorLocation = 0;
  video.mapMask = 0x0F;
  video.screenOn = true;
  video.cursor = CursorState{};
  video.cursor.startLine = DEFAULT_CURSOR_START;
  video.cursor.endLine = DEFAULT_CURSOR_END;
  // Text pages and bit planes share the display memory: a mode set clears it.
  video.planes.clear();
  video.text.fill(mode == MODE_TEXT ? BLANK_TEXT_CELL : ScreenCell{0});
  // A graphics mode keeps the font already loaded; font and character table change together so
  // they go on matching.
  if (mode == MODE_TEXT) {
    video.font = ROM_FONT_8X16;
    video.fontCharacters = CharacterTable{};
  }
  if (video.defaultPaletteLoading) loadDefaultPalette(machine);
}

}  // namespace korven::machine
