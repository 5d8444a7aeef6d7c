/*
 * Checks how packed bytes are unpacked over the glyphs of a font. Each test starts from a font
 * filled with one marker byte, so that places left unwritten still show it, then compares the
 * count unpackFontPatch returns and the glyph rows it leaves.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "book/BookFormat.h"
#include "book/FontPatch.h"

namespace korven::book {
namespace {

constexpr std::uint8_t BIOS_SHAPE = 0xAA;

std::array<std::uint8_t, machine::FONT_BYTES> biosFont() {
  std::array<std::uint8_t, machine::FONT_BYTES> font;
  font.fill(BIOS_SHAPE);
  return font;
}

std::vector<std::uint8_t> glyphBytes(const std::array<std::uint8_t, machine::FONT_BYTES>& font, int code, int first,
                                     int count) {
  return {font.begin() + code * GLYPH_BYTES + first, font.begin() + code * GLYPH_BYTES + first + count};
}

TEST(FontPatch, ZeroRunLiteralAndRepeat) {
  auto font = biosFont();
  // 52h makes four zeros, 9Fh 55h the single byte 55h, 93h 7Eh six of 7Eh, and 41h stands for
  // itself: 4 + 1 + 6 + 1 = 12.
  const std::vector<std::uint8_t> packed = {0x52, 0x9F, 0x55, 0x93, 0x7E, 0x41};
  EXPECT_EQ(unpackFontPatch(packed, font), 12u);
  EXPECT_EQ(glyphBytes(font, 0, 0, 13),
            (std::vector<std::uint8_t>{0, 0, 0, 0, 0x55, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x7E, 0x41, BIOS_SHAPE}));
}

TEST(FontPatch, ZeroRunCrossesTheGapBetweenRanges) {
  auto font = biosFont();
  // 158 bytes of 01h (nine runs of 17 and one of 5) bring the output to the
  // last two rows of glyph 09; five zeros then end in glyph 0F.
  std::vector<std::uint8_t> packed;
  for (int i = 0; i < 9; ++i) packed.insert(packed.end(), {0x9E, 0x01});
  packed.insert(packed.end(), {0x92, 0x01, 0x53});
  EXPECT_EQ(unpackFontPatch(packed, font), 163u);
  EXPECT_EQ(glyphBytes(font, 0x09, 13, 3), (std::vector<std::uint8_t>{0x01, 0, 0}));
  // These glyphs lie between two patched ranges: output passes over them, and the last three of
  // the five zeros land in 0Fh.
  for (int code = 0x0A; code <= 0x0E; ++code) {
    EXPECT_EQ(glyphBytes(font, code, 0, 16), std::vector<std::uint8_t>(16, BIOS_SHAPE)) << code;
  }
  EXPECT_EQ(glyphBytes(font, 0x0F, 0, 4), (std::vector<std::uint8_t>{0, 0, 0, BIOS_SHAPE}));
}

TEST(FontPatch, FillsExactlyTheRangesAndDropsTheSurplus) {
  // 1,520 bytes of 01h and 100 more: every patched glyph is 01h, all others
  // keep their shapes.
  std::vector<std::uint8_t> packed;
  // Steps of 17 up to 1,620 give 96 runs, or 1,632 bytes: 112 more than the ranges take. The count
  // returned includes that surplus.
  for (std::size_t made = 0; made < PATCH_BYTES + 100; made += 17) packed.insert(packed.end(), {0x9E, 0x01});
  auto font = biosFont();
  EXPECT_GT(unpackFontPatch(packed, font), PATCH_BYTES);
  std::array<bool, 256> patched{};
  for (const auto& range : PATCH_RANGES) {
    for (int code = range.first; code <= range.last; ++code) patched[code] = true;
  }
  int patchedGlyphs = 0;
  for (int code = 0; code < 256; ++code) {
    const std::uint8_t expected = patched[code] ? 0x01 : BIOS_SHAPE;
    EXPECT_EQ(glyphBytes(font, code, 0, 16), std::vector<std::uint8_t>(16, expected)) << code;
    patchedGlyphs += patched[code];
  }
  // Holds only while no glyph is in two ranges, since one marked twice is counted once.
  EXPECT_EQ(patchedGlyphs, PATCH_GLYPHS);
}

TEST(FontPatch, ACodeWithoutItsByteAtTheEndMakesNothing) {
  // 9Fh lacks its literal and 95h the byte to repeat, so only 41h is written and counted.
  for (const std::uint8_t code : {std::uint8_t{0x9F}, std::uint8_t{0x95}}) {
    auto font = biosFont();
    const std::vector<std::uint8_t> packed = {0x41, code};
    EXPECT_EQ(unpackFontPatch(packed, font), 1u);
    EXPECT_EQ(glyphBytes(font, 0, 0, 2), (std::vector<std::uint8_t>{0x41, BIOS_SHAPE}));
  }
}

}  // namespace
}  // namespace korven::book
