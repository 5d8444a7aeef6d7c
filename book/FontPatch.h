// The book's own glyphs: PATCH_BYTES of glyph rows, run-length packed, that
// replace the glyphs of PATCH_RANGES in the screen font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "ui/platform/Hardware.h"

namespace korven::book {

// Unpacks the packed patch into the glyphs of PATCH_RANGES of `font`, in
// range order; the glyphs between the ranges are left as they are. Packed
// bytes 50h-5Fh give (low nibble + 2) zeros, 9Fh takes the next byte as it
// is, 90h-9Eh repeat the next byte (low nibble + 3) times, and any other
// byte stands for itself. Returns how many patch bytes the packed bytes
// make. Bytes beyond PATCH_BYTES are dropped; a patch that makes fewer
// leaves the rest of its glyphs as they were; a 9xh byte that ends the
// packed bytes makes nothing.
std::size_t unpackFontPatch(std::span<const std::uint8_t> packed, std::span<std::uint8_t, platform::FONT_BYTES> font);

}  // namespace korven::book
