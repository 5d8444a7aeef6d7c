// The book's own glyphs: read from their text source (GLYPHS.md) and run-
// length packed into the FontPatch section of the book file. Each glyph's
// header may name the character it shows, which makes the book's character
// table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "book/BookFormat.h"
#include "common/CodePage437.h"

namespace korven::compiler {

using PatchGlyphs = std::array<std::uint8_t, book::PATCH_BYTES>;

struct BookGlyphs {
  // The 95 glyphs of the patch ranges, in range order, 16 rows each.
  PatchGlyphs glyphs{};
  // What each code shows: the characters the headers name, code page 437's
  // for a header that names none and for the codes the book leaves alone.
  std::array<char32_t, CODE_COUNT> characterOfCode = CODE_PAGE_437;
};

BookGlyphs parseGlyphSource(std::string_view source, const std::string& fileName);

// The fewest packed bytes that unpack to the glyphs.
std::vector<std::uint8_t> packFontPatch(const PatchGlyphs& glyphs);

// The built-in glyph source, the default book's: what a book gets without
// --glyphs, and a start for drawing one's own.
std::string defaultGlyphSource();

}  // namespace korven::compiler
