// The screen font: the video BIOS's 8x16 font with its 9x16 alternates and
// the book's own glyphs over them, kept for the whole run so that it can be
// loaded again after the picture view.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "common/CharacterTable.h"
#include "ui/platform/Hardware.h"
#include "ui/platform/Platform.h"

namespace korven::book {

using FontBuffer = std::array<std::uint8_t, platform::FONT_BYTES>;

// `font` as the screen shows it: the ROM font, its 9x16 alternates and the
// packed font patch over them.
void composeScreenFont(std::span<const std::uint8_t> rom, std::span<const platform::AlternateGlyph> alternates,
                       std::span<const std::uint8_t> packedPatch, FontBuffer& font);

// Builds `font` from the ROM font and the packed font patch, then loads it
// with what its glyphs show.
void buildScreenFont(platform::Platform& platform, FontBuffer& font, std::span<const std::uint8_t> packedPatch,
                     const CharacterTable& characters);

// Loads `font` as the user font, with what its glyphs show, and hides the
// cursor.
void loadScreenFont(platform::Platform& platform, const FontBuffer& font, const CharacterTable& characters);

}  // namespace korven::book
