/*
 * Builds the book's screen font on a scripted headless machine and checks it glyph by glyph
 * against the BIOS tables. The build patches the ROM glyphs, loads them into video memory and
 * leaves the same bytes in the run's buffer, from which a later load can restore them without the
 * patch. Both steps must also leave the cursor hidden.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "book/BookFixedData.h"
#include "book/BookFormat.h"
#include "book/ScreenFont.h"
#include "hosts/headless/ScriptedHost.h"
#include "machine/RomFont.h"

namespace korven::book {
namespace {

// The platform is built on the machine and the host, so it has to be declared after them.
struct FontRun {
  machine::Machine machine;
  hosts::ScriptedHost host = hosts::ScriptedHost::fromScript("");
  platform::Platform platform{machine, host};
  FontBuffer font{};

  std::vector<std::uint8_t> glyph(int code) const {
    return {machine.video.font.begin() + code * GLYPH_BYTES, machine.video.font.begin() + (code + 1) * GLYPH_BYTES};
  }
};

// The alternates are searched first because a 9x16 shape replaces the plain 8x16 one of the same
// code.
std::vector<std::uint8_t> romGlyph(int code) {
  for (const auto& alternate : machine::ROM_FONT_ALTERNATES_9X16) {
    if (alternate.code == code) return {alternate.rows.begin(), alternate.rows.end()};
  }
  return {machine::ROM_FONT_8X16.begin() + code * GLYPH_BYTES,
          machine::ROM_FONT_8X16.begin() + (code + 1) * GLYPH_BYTES};
}

TEST(ScreenFont, PatchOverTheRomFontAndItsAlternates) {
  auto run = std::make_unique<FontRun>();
  run->machine.video.cursor.startLine = 0x06;
  // Glyph 00 gets its first rows; the rest of the patch is missing.
  const std::vector<std::uint8_t> patch = {0x52, 0x9F, 0x55, 0x93, 0x7E, 0x41};
  buildScreenFont(run->platform, run->font, patch, builtInFixedData().characters);

  // The patch ends before the last four rows, so rows 12 to 15 must still be the ROM's.
  EXPECT_EQ(run->glyph(0),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0x55, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x41, romGlyph(0)[12],
                                       romGlyph(0)[13], romGlyph(0)[14], romGlyph(0)[15]}));
  // Every other glyph is the BIOS's, its 9x16 alternate where it has one.
  for (int code = 1; code < machine::GLYPH_COUNT; ++code) EXPECT_EQ(run->glyph(code), romGlyph(code)) << code;
  EXPECT_FALSE(run->machine.video.cursor.visible());
  EXPECT_EQ(std::vector<std::uint8_t>(run->font.begin(), run->font.end()),
            std::vector<std::uint8_t>(run->machine.video.font.begin(), run->machine.video.font.end()));
}

TEST(ScreenFont, LoadingAgainRestoresTheBooksGlyphsAndHidesTheCursor) {
  auto run = std::make_unique<FontRun>();
  const std::vector<std::uint8_t> patch = {0x9F, 0x55};
  buildScreenFont(run->platform, run->font, patch, builtInFixedData().characters);
  run->platform.setVideoMode(machine::MODE_TEXT);  // as after the picture view
  // Showing a cursor again makes the last check depend on loadScreenFont, not on the earlier
  // build.
  run->platform.setCursorShape(0x06, 0x07);
  loadScreenFont(run->platform, run->font, builtInFixedData().characters);
  EXPECT_EQ(run->glyph(0)[0], 0x55);
  EXPECT_FALSE(run->machine.video.cursor.visible());
}

}  // namespace
}  // namespace korven::book
