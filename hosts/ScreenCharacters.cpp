/*
 * Two tables from screen code to Unicode character are each filled on first use, by running a
 * code-to-character function over the codes, and then kept, so the references handed out stay
 * valid. charactersFor chooses by the font alone: one that does not equal the ROM font gets the
 * book's table.
 */
#include "hosts/ScreenCharacters.h"

#include "book/BookCharacters.h"
#include "common/CodePage437.h"
#include "machine/RomFont.h"

namespace korven::hosts {
namespace {

template <typename Meaning>
CharacterTable buildTable(Meaning meaning) {
  CharacterTable table{};
  for (int code = 0; code < machine::GLYPH_COUNT; ++code) {
    table[static_cast<std::size_t>(code)] = meaning(static_cast<std::uint8_t>(code));
  }
  return table;
}

}  // namespace

const CharacterTable& codePage437Characters() {
  static const CharacterTable table = buildTable(codePage437Character);
  return table;
}

const CharacterTable& bookCharacters() {
  static const CharacterTable table = buildTable(book::unicodeOfCode);
  return table;
}

const CharacterTable& charactersFor(const machine::VideoState& video) {
  return video.font == machine::ROM_FONT_8X16 ? codePage437Characters() : bookCharacters();
}

}  // namespace korven::hosts
