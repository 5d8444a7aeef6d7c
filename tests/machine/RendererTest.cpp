/*
 * Fills a machine's video state by hand, draws it with renderFrame and reads single dots back to
 * compare them with the expected colours. The text cases start from textMachine(), change glyphs,
 * cells or registers, and match pixel() against colourOf(). The graphics case keeps the default
 * palette, and the last case checks the intensity scaling without drawing. A change to the machine
 * shows up only in a frame drawn after it, so the tests that compare two states call renderFrame
 * again.
 */
#include <gtest/gtest.h>

#include <memory>

#include "machine/Renderer.h"
#include "machine/VideoModes.h"

namespace korven::machine {
namespace {

constexpr std::uint8_t LEFT_HALF = 0xF0;
constexpr std::uint8_t FULL_ROW = 0xFF;

// A text machine whose 16 DAC colours are told apart by their red level and
// whose palette is the identity, so colour index i shows as red 4i.
std::unique_ptr<Machine> textMachine() {
  auto machine = std::make_unique<Machine>();
  setVideoMode(*machine, MODE_TEXT);
  for (int i = 0; i < PALETTE_REGISTERS; ++i) {
    machine->video.palette[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    machine->video.dac[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(4 * i), 0, 0};
  }
  // Glyph 0 in black on black: a cell that a test leaves alone adds no colour to the frame.
  machine->video.text.fill(makeCell(0, 0x00));
  machine->video.cursor.startLine = CURSOR_OFF_BIT;
  return machine;
}

// Red sits in bits 16 to 23 of a pixel. Colour 15 has red level 60, which scales to 243, so the
// result is F30000h.
std::uint32_t colourOf(int index) {
  return static_cast<std::uint32_t>(dacTo8Bit(static_cast<std::uint8_t>(4 * index))) << 16;
}

// Glyphs lie one after another in the font, one byte for each row, with the leftmost dot in the
// top bit.
void setGlyph(Machine& machine, std::uint8_t code, std::uint8_t rowDots) {
  for (int row = 0; row < GLYPH_ROWS; ++row) machine.video.font[code * GLYPH_ROWS + row] = rowDots;
}

std::uint32_t pixel(const Frame& frame, int x, int y) {
  return frame.pixels[static_cast<std::size_t>(y * frame.width + x)];
}

TEST(Renderer, EachAttributeShowsItsForegroundAndBackground) {
  auto machine = textMachine();
  setGlyph(*machine, 1, LEFT_HALF);
  for (int attribute = 0; attribute < 256; ++attribute) {
    machine->video.text[static_cast<std::size_t>(attribute)] = makeCell(1, static_cast<std::uint8_t>(attribute));
  }
  Frame frame;
  renderFrame(*machine, frame);
  ASSERT_EQ(frame.width, TEXT_FRAME_WIDTH);
  ASSERT_EQ(frame.height, TEXT_FRAME_HEIGHT);
  for (int attribute = 0; attribute < 256; ++attribute) {
    // A cell is 9 dots wide though a glyph row holds 8. Attribute 1Fh is cell 31, so it is read at
    // x 279, y 7: dots 0 to 3 must show colour 15, dots 4 and 8 colour 1. Bit 7 of the attribute
    // counts as part of the background colour, not as blinking.
    const int x = (attribute % SCREEN_COLUMNS) * 9;
    const int y = (attribute / SCREEN_COLUMNS) * GLYPH_ROWS + 7;
    EXPECT_EQ(pixel(frame, x, y), colourOf(attribute & 0x0F)) << attribute;
    EXPECT_EQ(pixel(frame, x + 3, y), colourOf(attribute & 0x0F)) << attribute;
    EXPECT_EQ(pixel(frame, x + 4, y), colourOf(attribute >> 4)) << attribute;
    EXPECT_EQ(pixel(frame, x + 8, y), colourOf(attribute >> 4)) << attribute;
  }
}

TEST(Renderer, NinthColumnRepeatsTheEighthOnlyForLineDrawingCodes) {
  auto machine = textMachine();
  for (std::uint8_t code : {0xBF, 0xC0, 0xC4, 0xDF, 0xE0, 0x41}) setGlyph(*machine, code, FULL_ROW);
  // C0h and DFh are the ends of the range whose ninth column repeats; BFh and E0h lie just outside
  // it.
  const std::uint8_t codes[] = {0xBF, 0xC0, 0xC4, 0xDF, 0xE0, 0x41};
  for (int i = 0; i < 6; ++i) machine->video.text[static_cast<std::size_t>(i)] = makeCell(codes[i], 0x1F);
  Frame frame;
  renderFrame(*machine, frame);
  const bool repeats[] = {false, true, true, true, false, false};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(pixel(frame, i * 9 + 7, 0), colourOf(15)) << int(codes[i]);
    EXPECT_EQ(pixel(frame, i * 9 + 8, 0), repeats[i] ? colourOf(15) : colourOf(1)) << int(codes[i]);
  }
}

TEST(Renderer, PresetRowScanMovesThePictureUpByScanLines) {
  auto machine = textMachine();
  setGlyph(*machine, 1, FULL_ROW);
  // Row i holds 11h times i, so no two scan lines of glyph 2 are alike and a shift by the wrong
  // number of lines is noticed.
  for (int i = 0; i < GLYPH_ROWS; ++i) machine->video.font[2 * GLYPH_ROWS + i] = static_cast<std::uint8_t>(i * 16 + i);
  // One row more than the screen holds, because moving the picture up by 8 lines uncovers half of
  // the row below it.
  for (int cell = 0; cell < SCREEN_COLUMNS * (SCREEN_ROWS + 1); ++cell) {
    machine->video.text[static_cast<std::size_t>(cell)] =
        makeCell(cell % 3 == 0 ? 1 : 2, static_cast<std::uint8_t>(cell % 256));
  }
  Frame unshifted;
  renderFrame(*machine, unshifted);
  machine->video.presetRowScan = 8;
  Frame shifted;
  renderFrame(*machine, shifted);
  for (int y = 0; y + 8 < TEXT_FRAME_HEIGHT; ++y) {
    for (int x = 0; x < TEXT_FRAME_WIDTH; ++x) {
      ASSERT_EQ(pixel(shifted, x, y), pixel(unshifted, x, y + 8)) << x << "," << y;
    }
  }
  // The lowest 8 lines come from the top half of row 25: cell 2000 has
  // glyph 2, whose line 7 (77h) leaves its first dot in the background D.
  EXPECT_EQ(pixel(shifted, 0, TEXT_FRAME_HEIGHT - 1), colourOf(0xD));
  EXPECT_EQ(pixel(shifted, 1, TEXT_FRAME_HEIGHT - 1), colourOf(0x0));
}

TEST(Renderer, StartAddressChoosesTheFirstRowOnView) {
  auto machine = textMachine();
  setGlyph(*machine, 1, FULL_ROW);
  machine->video.text[2 * SCREEN_COLUMNS] = makeCell(1, 0x05);
  // The start address counts cells, so 160 brings row 2 to the top.
  machine->video.startAddress = 2 * SCREEN_COLUMNS;
  Frame frame;
  renderFrame(*machine, frame);
  EXPECT_EQ(pixel(frame, 0, 0), colourOf(5));
}

TEST(Renderer, CursorCoversItsScanLinesWhereShown) {
  auto machine = textMachine();
  // A space has no dots, so colour 14, the foreground of 1Eh, must come from the cursor.
  machine->video.text[SCREEN_COLUMNS + 3] = makeCell(' ', 0x1E);
  machine->video.cursorLocation = SCREEN_COLUMNS + 3;
  machine->video.cursor.startLine = 14;
  machine->video.cursor.endLine = 15;
  Frame frame;
  renderFrame(*machine, frame);
  const int x = 3 * 9;
  EXPECT_EQ(pixel(frame, x, GLYPH_ROWS + 13), colourOf(1));
  EXPECT_EQ(pixel(frame, x, GLYPH_ROWS + 14), colourOf(14));
  EXPECT_EQ(pixel(frame, x + 8, GLYPH_ROWS + 15), colourOf(14));
  renderFrame(*machine, frame, false);
  EXPECT_EQ(pixel(frame, x, GLYPH_ROWS + 14), colourOf(1));
  machine->video.cursor.startLine = 14 | CURSOR_OFF_BIT;
  renderFrame(*machine, frame);
  EXPECT_EQ(pixel(frame, x, GLYPH_ROWS + 14), colourOf(1));
}

TEST(Renderer, GraphicsPixelsComeFromTheFourPlanesThroughPaletteAndDac) {
  Machine machine;
  setVideoMode(machine, MODE_GRAPHICS);
  // Pixel 0 of line 1 gets planes 0 and 2: colour 5, which the default
  // palette shows as DAC register 5, magenta (42, 0, 42).
  machine.video.planes[0][80] = 0x80;
  machine.video.planes[2][80] = 0x80;
  Frame frame;
  renderFrame(machine, frame);
  ASSERT_EQ(frame.width, GRAPHICS_WIDTH);
  ASSERT_EQ(frame.height, GRAPHICS_HEIGHT);
  EXPECT_EQ(graphicsPixel(machine.video, 0, 1), 5);
  EXPECT_EQ(pixel(frame, 0, 1), 0xAA00AAu);
  EXPECT_EQ(pixel(frame, 1, 1), 0u);
  EXPECT_EQ(pixel(frame, 0, 0), 0u);
}

TEST(Renderer, ScreenOffShowsBlack) {
  auto machine = textMachine();
  // Attribute FFh is colour 15 on colour 15, which would light the cells whatever glyph 1 looks
  // like.
  machine->video.text.fill(makeCell(1, 0xFF));
  machine->video.screenOn = false;
  Frame frame;
  renderFrame(*machine, frame);
  for (std::uint32_t p : frame.pixels) ASSERT_EQ(p, 0u);
}

TEST(Renderer, SixBitIntensitiesScaleToEightBits) {
  for (int c = 0; c < 64; ++c) {
    // Adding 31, half of 63 rounded down, makes the division round to the nearest: 42 gives 10741
    // / 63 = 170.
    EXPECT_EQ(dacTo8Bit(static_cast<std::uint8_t>(c)), (c * 255 + 31) / 63) << c;
  }
  EXPECT_EQ(dacTo8Bit(0), 0);
  EXPECT_EQ(dacTo8Bit(42), 170);
  EXPECT_EQ(dacTo8Bit(63), 255);
}

}  // namespace
}  // namespace korven::machine
