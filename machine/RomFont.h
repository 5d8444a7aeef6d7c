// The video BIOS's fonts: the 8x16 code page 437 font a text mode set loads,
// and the list of 9x16 alternate glyphs for codes whose ninth column differs.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "machine/Machine.h"

namespace korven::machine {

// A 9x16 alternate glyph: the code it replaces and its 16 rows (the ninth
// column is not stored; the hardware repeats or blanks it).
struct AlternateGlyph {
  std::uint8_t code = 0;
  std::array<std::uint8_t, GLYPH_ROWS> rows{};
};

extern const std::array<std::uint8_t, FONT_BYTES> ROM_FONT_8X16;
extern const std::span<const AlternateGlyph> ROM_FONT_ALTERNATES_9X16;

}  // namespace korven::machine
