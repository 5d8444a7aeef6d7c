// The xterm 256-colour palette: its 6x6x6 colour cube (16-231) and its 24
// greys (232-255). The first 16 entries are the user's own theme colours and
// are not chosen among the 256, since their shades differ from terminal to
// terminal; a terminal of 16 colours has nothing else, and there they are
// taken for the VGA's 16 shades, in ANSI order.
#pragma once

#include <cstdint>

#include "machine/Machine.h"

namespace korven::hosts {

struct Rgb8 {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

// A DAC register's 6-bit colour in 8 bits.
Rgb8 rgbOfDac(machine::Rgb6 colour);

constexpr int XTERM_CUBE_FIRST = 16;
constexpr int XTERM_GREY_FIRST = 232;
constexpr int XTERM_COLOURS = 256;

// The colour xterm shows for palette entry 16 to 255.
Rgb8 xtermColour(int index);

// The entry of 16 to 255 nearest to the colour (squared distance, weighted
// for the eye's sensitivity to green and red).
std::uint8_t nearestXtermColour(Rgb8 colour);

constexpr int ANSI_COLOURS = 16;
constexpr int ANSI_BRIGHT_FIRST = 8;

// The VGA shade of ANSI colour 0 to 15 (black, red, green, yellow, blue,
// magenta, cyan, white, then their bright forms): the default palette's,
// so dark yellow is brown.
Rgb8 ansiColour(int index);

// The ANSI colour 0 to 15 whose VGA shade is nearest (as above).
std::uint8_t nearestAnsiColour(Rgb8 colour);

}  // namespace korven::hosts
