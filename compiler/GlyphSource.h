// The book's own glyphs: read from their text source (GLYPHS.md) and run-
// length packed into the FontPatch section of the book file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/BookFormat.h"

namespace korven::compiler {

using PatchGlyphs = std::array<std::uint8_t, book::PATCH_BYTES>;

// The 95 glyphs of the patch ranges, in range order, 16 rows each.
PatchGlyphs parseGlyphSource(std::string_view source, const std::string& fileName);

// The fewest packed bytes that unpack to the glyphs.
std::vector<std::uint8_t> packFontPatch(const PatchGlyphs& glyphs);

// The built-in glyph source, the default book's: what a book gets without
// --glyphs, and a start for drawing one's own.
std::string defaultGlyphSource();

}  // namespace korven::compiler
