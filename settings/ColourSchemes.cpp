/*
 * Holds the table of stored colour schemes and hands out one of them by index. colourScheme works
 * on a copy of the table entry and, for a monochrome display, lays grey values over part of it, so
 * the table itself stays constant. Grey variants exist for schemes 0 and 1.
 */
#include "settings/ColourSchemes.h"

#include <algorithm>

namespace korven::settings {
namespace {

constexpr platform::Rgb6 BLACK = {0, 0, 0};
constexpr int DEFAULT_SCHEME = 0;
constexpr int GREY_SCHEME = 1;
// Scheme 1 on a grey display: dark text on a light ground, registers 7 to 12.
constexpr int FIRST_GREY_SCHEME_COLOUR = 7;
// Six entries for registers 7 to 12 in order, so the third, black, is the text on a ground of
// 0x2E, or 46 out of 63. Registers 13 and 14 keep the black of the table.
constexpr std::array<platform::Rgb6, 6> GREY_SCHEME_COLOURS = {{
    {0x2E, 0x2E, 0x2E},
    {0x3C, 0x3C, 0x3C},
    {0x00, 0x00, 0x00},
    {0x36, 0x36, 0x36},
    {0x22, 0x22, 0x22},
    {0x1F, 0x1F, 0x1F},
}};

}  // namespace

// Registers 7 (background), 8 (italics), 9 (text), 10 (poetry), 11, 12
// (notes); 13 and 14 are black in every scheme.
const std::array<ColourScheme, COLOUR_SCHEME_COUNT> COLOUR_SCHEMES = {{
    DEFAULT_COLOURS,
    {{{0, 0, 0}, {50, 50, 0}, {0, 42, 0}, {40, 40, 0}, {30, 43, 40}, {54, 45, 45}, BLACK, BLACK}},
    {{{0, 0, 0}, {39, 41, 0}, {41, 35, 10}, {40, 40, 30}, {40, 35, 33}, {54, 45, 45}, BLACK, BLACK}},
    {{{0, 0, 0}, {53, 30, 0}, {47, 38, 30}, {40, 40, 40}, {30, 43, 30}, {54, 52, 31}, BLACK, BLACK}},
    {{{0, 0, 0}, {47, 47, 39}, {34, 40, 32}, {49, 37, 22}, {44, 42, 0}, {45, 45, 50}, BLACK, BLACK}},
    {{{28, 25, 8}, {48, 39, 26}, {42, 40, 30}, {40, 40, 41}, {44, 42, 20}, {48, 50, 48}, BLACK, BLACK}},
    {{{34, 39, 4}, {45, 45, 28}, {31, 0, 34}, {50, 44, 39}, {0, 0, 0}, {41, 50, 41}, BLACK, BLACK}},
    {{{44, 35, 0}, {19, 25, 35}, {20, 20, 20}, {53, 42, 0}, {49, 44, 31}, {50, 45, 45}, BLACK, BLACK}},
    {{{36, 31, 38}, {52, 52, 52}, {0, 12, 10}, {50, 50, 0}, {40, 45, 30}, {52, 44, 44}, BLACK, BLACK}},
    {{{35, 36, 30}, {57, 31, 40}, {51, 40, 40}, {35, 50, 29}, {53, 44, 0}, {51, 51, 0}, BLACK, BLACK}},
}};

// The index must be 0 to 9; it is not checked here. The caller limits a monochrome display to the
// first two schemes, as the others come back in colour even with the flag set.
ColourScheme colourScheme(int index, bool monochrome) {
  ColourScheme scheme = COLOUR_SCHEMES[static_cast<std::size_t>(index)];
  // Subtracting the first settings register turns a DAC register number into a place in the
  // scheme.
  if (monochrome && index == DEFAULT_SCHEME)
    std::copy(GREY_SETTINGS_COLOURS.begin(), GREY_SETTINGS_COLOURS.end(),
              scheme.begin() + (FIRST_GREY_SETTINGS_COLOUR - FIRST_SETTINGS_COLOUR));
  if (monochrome && index == GREY_SCHEME)
    std::copy(GREY_SCHEME_COLOURS.begin(), GREY_SCHEME_COLOURS.end(),
              scheme.begin() + (FIRST_GREY_SCHEME_COLOUR - FIRST_SETTINGS_COLOUR));
  return scheme;
}

}  // namespace korven::settings
