/*
 * Checks what a video mode set clears, loads and leaves alone in the machine's state, and the
 * shapes in the ROM font it loads. Most tests make a fresh Machine, change the fields in question,
 * call setVideoMode and compare the result. The planes are compared as whole objects, which rests
 * on their copying and comparing by content, so that has a test of its own. No test shares state
 * with another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "machine/RomFont.h"
#include "machine/VideoModes.h"

namespace korven::machine {
namespace {

TEST(VideoModes, TextModeSetClearsMemoryLoadsTheRomFontAndResetsTheScroll) {
  Machine machine;
  // Each value set here differs from what the mode set must leave, so a field it forgets shows up
  // below.
  machine.video.text.fill(makeCell('x', 0x4F));
  machine.video.font.fill(0xAA);
  machine.video.planes[0][0] = 0x81;
  machine.video.planes[3][PLANE_BYTES - 1] = 0x18;
  machine.video.startAddress = 999;
  machine.video.presetRowScan = 7;
  machine.video.visiblePage = 3;
  setVideoMode(machine, MODE_TEXT);
  EXPECT_EQ(machine.video.text[0], BLANK_TEXT_CELL);
  EXPECT_EQ(machine.video.text[TEXT_MEMORY_CELLS - 1], BLANK_TEXT_CELL);
  EXPECT_EQ(machine.video.font, ROM_FONT_8X16);
  EXPECT_EQ(machine.video.planes, Machine{}.video.planes);
  // Reads the last byte itself, so that the clearing is not shown by the comparison of planes
  // alone.
  EXPECT_EQ(machine.video.planes[3][PLANE_BYTES - 1], 0);
  EXPECT_EQ(machine.video.startAddress, 0);
  EXPECT_EQ(machine.video.presetRowScan, 0);
  EXPECT_EQ(machine.video.visiblePage, 0);
  EXPECT_TRUE(machine.video.cursor.visible());
}

TEST(VideoModes, PlanesCopyAndCompareByContent) {
  VideoState video;
  video.planes[1][PLANE_BYTES / 2] = 0x42;
  const VideoState copy = video;
  EXPECT_EQ(copy.planes, video.planes);
  // Changes the original after the copy was made: planes shared between the two would show the
  // change in both.
  video.planes[1][PLANE_BYTES / 2] = 0;
  EXPECT_EQ(copy.planes[1][PLANE_BYTES / 2], 0x42) << "a copy has planes of its own";
  EXPECT_NE(copy.planes, video.planes);
  video = copy;
  EXPECT_EQ(video.planes, copy.planes);
}

TEST(VideoModes, DefaultPaletteIsTheStandardVgaOne) {
  Machine machine;
  setVideoMode(machine, MODE_TEXT);
  const std::array<std::uint8_t, 17> palette = {0,    1,    2,    3,    4,    5,    0x14, 7, 0x38,
                                                0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0};
  EXPECT_EQ(machine.video.palette, palette);
  // The sixteen text colours as the palette shows them.
  const Rgb6 colours[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
                            {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                            {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  // A colour goes through two tables, from its number to a palette entry and from there to the
  // DAC. Colour 6 has entry 0x14, which holds {42, 21, 0}, the brown. The seventeenth entry is no
  // text colour and is checked only in the array above.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(machine.video.dac[palette[static_cast<std::size_t>(i)]], colours[i]) << i;
}

TEST(VideoModes, PaletteStaysWhenDefaultLoadingIsOff) {
  Machine machine;
  machine.video.defaultPaletteLoading = false;
  machine.video.dac[1] = {1, 2, 3};
  machine.video.palette[1] = 9;
  setVideoMode(machine, MODE_GRAPHICS);
  EXPECT_EQ(machine.video.dac[1], (Rgb6{1, 2, 3}));
  EXPECT_EQ(machine.video.palette[1], 9);
}

TEST(VideoModes, MonochromeDisplayLoadsGreys) {
  Machine machine;
  machine.monochromeDisplay = true;
  setVideoMode(machine, MODE_TEXT);
  for (const Rgb6& colour : machine.video.dac) {
    EXPECT_EQ(colour.red, colour.green);
    EXPECT_EQ(colour.green, colour.blue);
  }
  // A DAC left all black would pass the loop, so one entry must also be full white.
  EXPECT_EQ(machine.video.dac[0x3F], (Rgb6{63, 63, 63}));
}

TEST(RomFont, HasTheCodePage437Shapes) {
  // The glyphs lie one after another, GLYPH_ROWS bytes each, so the code times that number is
  // where a glyph starts.
  auto glyph = [](int code) {
    return std::span(ROM_FONT_8X16).subspan(static_cast<std::size_t>(code) * GLYPH_ROWS, GLYPH_ROWS);
  };
  for (int code : {0x00, 0x20, 0xFF}) {
    for (std::uint8_t row : glyph(code)) EXPECT_EQ(row, 0) << code;
  }
  for (std::uint8_t row : glyph(0xDB)) EXPECT_EQ(row, 0xFF);  // full block
  // The horizontal line reaches the eighth column, which the ninth repeats.
  int lineRows = 0;
  for (std::uint8_t row : glyph(0xC4)) lineRows += row == 0xFF;
  EXPECT_GE(lineRows, 1);
  int dots = 0;
  // Counts the set pixels: more than ten rules out an empty glyph without fixing the letter's
  // exact shape.
  for (std::uint8_t row : glyph('A')) dots += __builtin_popcount(row);
  EXPECT_GT(dots, 10);
}

}  // namespace
}  // namespace korven::machine
