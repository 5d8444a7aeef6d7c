#include "hosts/terminal/Xterm256.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "machine/Renderer.h"
#include "machine/VideoModes.h"

namespace korven::hosts {
namespace {

constexpr int CUBE_SIDE = 6;
constexpr std::array<std::uint8_t, CUBE_SIDE> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
constexpr int GREY_START = 8;
constexpr int GREY_STEP = 10;
// Weights of the squared channel differences: the eye tells greens apart
// best and blues worst.
constexpr int RED_WEIGHT = 3, GREEN_WEIGHT = 4, BLUE_WEIGHT = 2;

// ANSI numbers its colours with red in bit 0 and blue in bit 2, the VGA
// the other way round.
constexpr int ANSI_RED_BIT = 1, ANSI_BLUE_BIT = 4;

// No square root is taken, since only the order of distances matters. The largest result, 9 * 255
// * 255 = 585225, fits easily in an int.
int distance(Rgb8 a, Rgb8 b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return RED_WEIGHT * red * red + GREEN_WEIGHT * green * green + BLUE_WEIGHT * blue * blue;
}

template <typename Colour>
std::uint8_t nearestOf(Rgb8 colour, int first, int end, Colour colourOf) {
  int best = first;
  int bestDistance = distance(colour, colourOf(best));
  for (int index = first + 1; index < end; ++index) {
    const int d = distance(colour, colourOf(index));
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace

Rgb8 rgbOfDac(machine::Rgb6 colour) {
  return {machine::dacTo8Bit(colour.red), machine::dacTo8Bit(colour.green), machine::dacTo8Bit(colour.blue)};
}

Rgb8 xtermColour(int index) {
  if (index >= XTERM_GREY_FIRST) {
    const auto level = static_cast<std::uint8_t>(GREY_START + GREY_STEP * (index - XTERM_GREY_FIRST));
    return {level, level, level};
  }
  // Entry 110 gives 94, whose base-6 digits 2, 3, 4 pick 135, 175, 215. An index below 16 would
  // make a digit negative.
  const int cube = index - XTERM_CUBE_FIRST;
  return {CUBE_LEVELS[static_cast<std::size_t>(cube / (CUBE_SIDE * CUBE_SIDE))],
          CUBE_LEVELS[static_cast<std::size_t>(cube / CUBE_SIDE % CUBE_SIDE)],
          CUBE_LEVELS[static_cast<std::size_t>(cube % CUBE_SIDE)]};
}

// The distance adds up one term a channel, so the cube's nearest colour is
// the nearest level in each channel (the lower one of two as near, as a
// search in index order would take it); a grey is taken only when it is
// nearer still.
std::uint8_t nearestXtermColour(Rgb8 colour) {
  const auto nearestLevel = [](std::uint8_t value) {
    std::size_t best = 0;
    for (std::size_t level = 1; level < CUBE_LEVELS.size(); ++level) {
      if (std::abs(value - CUBE_LEVELS[level]) < std::abs(value - CUBE_LEVELS[best])) best = level;
    }
    return static_cast<int>(best);
  };
  const int cube = XTERM_CUBE_FIRST + (nearestLevel(colour.red) * CUBE_SIDE + nearestLevel(colour.green)) * CUBE_SIDE +
                   nearestLevel(colour.blue);
  const std::uint8_t grey = nearestOf(colour, XTERM_GREY_FIRST, XTERM_COLOURS, xtermColour);
  return distance(colour, xtermColour(grey)) < distance(colour, xtermColour(cube)) ? grey
                                                                                   : static_cast<std::uint8_t>(cube);
}

Rgb8 ansiColour(int index) {
  const int swapped = (index & ~(ANSI_RED_BIT | ANSI_BLUE_BIT)) | ((index & ANSI_RED_BIT) != 0 ? ANSI_BLUE_BIT : 0) |
                      ((index & ANSI_BLUE_BIT) != 0 ? ANSI_RED_BIT : 0);
  return rgbOfDac(machine::vgaDefaultDacColour(machine::VGA_DEFAULT_PALETTE[static_cast<std::size_t>(swapped)]));
}

std::uint8_t nearestAnsiColour(Rgb8 colour) { return nearestOf(colour, 0, ANSI_COLOURS, ansiColour); }

}  // namespace korven::hosts
