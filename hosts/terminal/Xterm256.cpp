/*
 * Computes the colour of a palette entry by arithmetic, and finds the entry nearest to a colour by
 * measuring each candidate through that same conversion. Nothing is kept between calls.
 */
#include "hosts/terminal/Xterm256.h"

#include <array>
#include <cstdint>

namespace korven::hosts {
namespace {

constexpr int CUBE_SIDE = 6;
constexpr std::array<std::uint8_t, CUBE_SIDE> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
constexpr int GREY_START = 8;
constexpr int GREY_STEP = 10;
// Weights of the squared channel differences: the eye tells greens apart
// best and blues worst.
constexpr int RED_WEIGHT = 3, GREEN_WEIGHT = 4, BLUE_WEIGHT = 2;

// No square root is taken, since only the order of distances matters. The largest result, 9 * 255
// * 255 = 585225, fits easily in an int.
int distance(Rgb8 a, Rgb8 b) {
  const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
  return RED_WEIGHT * red * red + GREEN_WEIGHT * green * green + BLUE_WEIGHT * blue * blue;
}

}  // namespace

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

std::uint8_t nearestXtermColour(Rgb8 colour) {
  int best = XTERM_CUBE_FIRST;
  int bestDistance = distance(colour, xtermColour(best));
  for (int index = XTERM_CUBE_FIRST + 1; index < XTERM_COLOURS; ++index) {
    const int d = distance(colour, xtermColour(index));
    // On a tie the lower entry stays.
    if (d < bestDistance) {
      best = index;
      bestDistance = d;
    }
  }
  return static_cast<std::uint8_t>(best);
}

}  // namespace korven::hosts
