/*
 * Layers three sources of glyphs into one font buffer, later ones replacing earlier ones, and
 * hands the result to the platform. Building ends in the same load that can be repeated alone from
 * the finished buffer.
 */
#include "book/ScreenFont.h"

#include <algorithm>

#include "book/BookFormat.h"
#include "book/FontPatch.h"

namespace korven::book {

namespace {

// The alternate glyph list ends with a character code of 0.
constexpr std::uint8_t END_OF_ALTERNATES = 0;

}  // namespace

void composeScreenFont(std::span<const std::uint8_t> rom, std::span<const platform::AlternateGlyph> alternates,
                       std::span<const std::uint8_t> packedPatch, FontBuffer& font) {
  std::copy_n(rom.begin(), std::min(rom.size(), font.size()), font.begin());
  for (const platform::AlternateGlyph& glyph : alternates) {
    // The end mark is also a character code, so glyph 0 can't be replaced from this list.
    if (glyph.code == END_OF_ALTERNATES) break;
    std::copy(glyph.rows.begin(), glyph.rows.end(), font.begin() + glyph.code * GLYPH_BYTES);
  }
  // The patch goes last, so its glyphs win over the alternates.
  unpackFontPatch(packedPatch, font);
}

void buildScreenFont(platform::Platform& platform, FontBuffer& font, std::span<const std::uint8_t> packedPatch,
                     const CharacterTable& characters) {
  composeScreenFont(platform.romFont8x16(), platform.romFontAlternates9x16(), packedPatch, font);
  loadScreenFont(platform, font, characters);
}

void loadScreenFont(platform::Platform& platform, const FontBuffer& font, const CharacterTable& characters) {
  platform.loadUserFont(font, characters);
  platform.setCursorShape(platform::CURSOR_OFF_BIT, platform::HIDDEN_CURSOR_END_LINE);
}

}  // namespace korven::book
