/*
 * Calls the platform's video, font and exit services and checks what they leave behind. The
 * fixture builds a new machine, host and platform for each test, so no mode, page or palette
 * carries over. Calls go in through the platform; results are read from the machine's video state
 * or back through the platform's own readers.
 */
#include <gtest/gtest.h>

#include <array>

#include "hosts/headless/ScriptedHost.h"
#include "machine/Renderer.h"
#include "ui/platform/Platform.h"

namespace korven::platform {
namespace {

class VideoServices : public ::testing::Test {
 protected:
  machine::Machine machine;
  hosts::ScriptedHost host{{}};
  // Declared last because members are built in this order and the platform is given the other two.
  Platform platform{machine, host};
};

TEST_F(VideoServices, PlaneWritesReachOnlyTheMaskedPlanes) {
  platform.setVideoMode(machine::MODE_GRAPHICS);
  // Row 10 starts at byte 800, eight pixels a byte. Plane 1 gets FFh, 0Fh at bytes 0 and 1 of the
  // row, plane 3 the same pair at bytes 1 and 2, so they overlap at byte 1. Pixel 12 is bit 3
  // there, set in both: 2h + 8h = Ah.
  const std::array<std::uint8_t, 2> bytes = {0xFF, 0x0F};
  platform.setMapMask(0x02);
  platform.writeGraphics(80 * 10, bytes);
  platform.setMapMask(0x08);
  platform.writeGraphics(80 * 10 + 1, bytes);
  EXPECT_EQ(machine::graphicsPixel(machine.video, 0, 10), 0x2);
  EXPECT_EQ(machine::graphicsPixel(machine.video, 8, 10), 0x8);  // plane 1 had 0Fh there, plane 3 FFh
  EXPECT_EQ(machine::graphicsPixel(machine.video, 12, 10), 0xA);
  EXPECT_EQ(machine::graphicsPixel(machine.video, 0, 9), 0x0);
  // Writes past the end of the planes are dropped.
  platform.writeGraphics(machine::PLANE_BYTES - 1, bytes);
  EXPECT_EQ(machine.video.planes[3][machine::PLANE_BYTES - 1], 0xFF);
}

TEST_F(VideoServices, DisplayStringWritesAtTheCursorKeepingAttributes) {
  platform.setVideoMode(machine::MODE_TEXT);
  platform.setCursorPosition(0, 2, 78);
  // a and b fill columns 78 and 79 of row 2, CR LF then leads from row 3 to row 4, and the five
  // letters of Sorry leave the cursor at column 5.
  platform.displayString("ab\r\nSorry");
  auto text = platform.textMemory();
  EXPECT_EQ(text[2 * 80 + 78], makeCell('a', 0x07));
  EXPECT_EQ(text[2 * 80 + 79], makeCell('b', 0x07));
  EXPECT_EQ(cellCharacter(text[4 * 80 + 0]), 'S');  // b wrapped to row 3, then CR LF
  EXPECT_EQ(machine.video.cursor.row[0], 4);
  EXPECT_EQ(machine.video.cursor.column[0], 5);
}

TEST_F(VideoServices, DisplayStringScrollsAtTheBottomRow) {
  platform.setVideoMode(machine::MODE_TEXT);
  platform.setCursorPosition(0, 24, 0);
  // LF on row 24 scrolls "last" up to row 23; CR then brings the column back to 0 for "next".
  platform.displayString("last\n\rnext");
  auto text = platform.textMemory();
  EXPECT_EQ(cellCharacter(text[23 * 80]), 'l');
  EXPECT_EQ(cellCharacter(text[24 * 80]), 'n');
  EXPECT_EQ(machine.video.cursor.row[0], 24);
}

TEST_F(VideoServices, DisplayStringStaysOnThePageWhateverTheCursor) {
  platform.setVideoMode(machine::MODE_TEXT);
  platform.selectDisplayPage(7);
  // Row 200, column 250 lies outside the 25 by 80 page; the writing has to start at row 24, column
  // 79 instead.
  platform.setCursorPosition(7, 200, 250);
  platform.displayString("xy");
  auto text = platform.textMemory();
  // x lands in the last cell; the wrap scrolls it up a row.
  EXPECT_EQ(cellCharacter(text[static_cast<std::size_t>(platform.pageOffset(7) + 23 * 80 + 79)]), 'x');
  EXPECT_EQ(cellCharacter(text[static_cast<std::size_t>(platform.pageOffset(7) + 24 * 80)]), 'y');
}

TEST_F(VideoServices, PagesCursorAndCrtc) {
  platform.setVideoMode(machine::MODE_TEXT);
  EXPECT_EQ(platform.pageOffset(7), 7 * 2048);
  // Set before page 7 is shown, so selecting the page must pick up the position kept for it: 14336
  // + 240 + 4 = 14580.
  platform.setCursorPosition(7, 3, 4);
  platform.selectDisplayPage(7);
  EXPECT_EQ(machine.video.visiblePage, 7);
  EXPECT_EQ(machine.video.startAddress, 7 * 2048);
  EXPECT_EQ(machine.video.cursorLocation, 7 * 2048 + 3 * 80 + 4);
  // Counted in bytes, two a cell, where pageOffset counts cells.
  EXPECT_EQ(platform.functionalityState().activePageOffset, 7 * 4096);
  platform.setCursorShape(0x20, 0x0F);
  EXPECT_FALSE(machine.video.cursor.visible());
  platform.setPresetRowScan(0x28);
  EXPECT_EQ(machine.video.presetRowScan, 0x08);
}

TEST_F(VideoServices, DacAndPaletteServices) {
  const std::array<machine::Rgb6, 2> colours = {{{1, 2, 3}, {0x3F, 0x7F, 0}}};
  platform.setDacBlock(255, colours);  // the second is past the last register
  platform.setDacRegister(7, {10, 20, 30});
  // Starts at register 254, so read[1] is register 255 and read[2] lies past the end and comes out
  // black.
  std::array<machine::Rgb6, 3> read{};
  platform.readDacBlock(254, read);
  EXPECT_EQ(read[1], (machine::Rgb6{1, 2, 3}));
  EXPECT_EQ(read[2], machine::Rgb6{});
  platform.readDacBlock(7, std::span(read).first(1));
  EXPECT_EQ(read[0], (machine::Rgb6{10, 20, 30}));
  platform.setDacRegister(8, {0x3F, 0x7F, 0xFF});  // six bits a colour
  EXPECT_EQ(machine.video.dac[8], (machine::Rgb6{0x3F, 0x3F, 0x3F}));
}

TEST_F(VideoServices, MonochromeVgaAnswersAndSumsToGrey) {
  machine.monochromeDisplay = true;
  EXPECT_EQ(platform.displayCombination().activeCode, DISPLAY_VGA_MONOCHROME);
  EXPECT_TRUE(platform.displayCombination().supported);
  EXPECT_NE(platform.functionalityState().miscellaneousFlags & STATE_MONOCHROME_DISPLAY, 0);
  // Red weighs about 30 per cent in the grey sum: 0.30 * 63 = 18.9, rounded to 19.
  platform.setDacRegister(3, {0x3F, 0, 0});
  EXPECT_EQ(machine.video.dac[3], (machine::Rgb6{19, 19, 19}));
}

TEST_F(VideoServices, ColourVgaByDefault) {
  EXPECT_EQ(platform.displayCombination().activeCode, DISPLAY_VGA_COLOUR);
  EXPECT_EQ(platform.functionalityState().miscellaneousFlags, 0);
}

TEST_F(VideoServices, TerminateEndsTheProgramWithItsCode) {
  EXPECT_FALSE(platform.programEnded());
  platform.terminate(1);
  platform.terminate(2);
  EXPECT_TRUE(platform.programEnded());
  EXPECT_EQ(platform.exitCode(), 1);
  EXPECT_EQ(platform.readKeyboard(), std::nullopt) << "no key comes after the end";
}

TEST_F(VideoServices, UserFontReplacesTheFontRamAndWhatItsCodesShow) {
  std::array<std::uint8_t, machine::FONT_BYTES> font{};
  // A character takes 16 bytes, so this is the top row of code 41h, at byte 1040.
  font[0x41 * 16] = 0x81;
  CharacterTable characters;
  characters.characterOfCode[0x41] = U'\u0416';
  platform.loadUserFont(font, characters);
  EXPECT_EQ(machine.video.font[0x41 * 16], 0x81);
  EXPECT_EQ(machine.video.fontCharacters, characters);
  // The mode set brings the ROM font back, and code page 437 with it.
  platform.setVideoMode(machine::MODE_TEXT);
  EXPECT_EQ(machine.video.fontCharacters.characterOfCode[0x41], U'A');
  EXPECT_EQ(platform.romFont8x16().size(), machine::FONT_BYTES);
  EXPECT_NE(platform.romFont8x16()[0x41 * 16 + 5], 0);
}

}  // namespace
}  // namespace korven::platform
