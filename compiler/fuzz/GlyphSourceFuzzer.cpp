// Fuzzes the glyph source parser: any bytes are a glyph source, parsed or
// refused with a message; glyphs that parse pack into a font patch that
// the reader unpacks to them again, and name only Unicode scalar values.
#include <array>
#include <cstdint>
#include <string_view>

#include "book/BookFormat.h"
#include "book/FontPatch.h"
#include "common/Utf8.h"
#include "compiler/CompileError.h"
#include "compiler/GlyphSource.h"
#include "machine/Machine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace korven;
  compiler::BookGlyphs parsed;
  try {
    parsed = compiler::parseGlyphSource(std::string_view(reinterpret_cast<const char*>(data), size), "glyphs.txt");
  } catch (const compiler::CompileError&) {
    return 0;
  }
  for (const char32_t character : parsed.characterOfCode) {
    if (!isUnicodeScalar(character)) __builtin_trap();
  }
  const compiler::PatchGlyphs& glyphs = parsed.glyphs;
  std::array<std::uint8_t, machine::FONT_BYTES> font{};
  if (book::unpackFontPatch(compiler::packFontPatch(glyphs), font) != book::PATCH_BYTES) __builtin_trap();
  std::size_t at = 0;
  for (const book::PatchRange& range : book::PATCH_RANGES) {
    for (int code = range.first; code <= range.last; ++code) {
      for (std::size_t row = 0; row < book::GLYPH_BYTES; ++row) {
        if (font[static_cast<std::size_t>(code) * book::GLYPH_BYTES + row] != glyphs[at++]) __builtin_trap();
      }
    }
  }
  return 0;
}
