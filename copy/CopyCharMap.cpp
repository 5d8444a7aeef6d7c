/*
 * Works out the copy byte of every code once, so that writing a line costs one table lookup per
 * cell.
 */
#include "copy/CopyCharMap.h"

#include <algorithm>

#include "book/BookFormat.h"
#include "format/PlainCharacters.h"

namespace korven::copy {
namespace {

std::uint8_t copyByte(std::uint8_t c, const CharacterTable& characters) {
  const std::uint8_t plain = format::plainCharacter(c);
  // A plain form is final: it skips the printable range and the comparison with the book's glyph
  // below.
  if (plain != c || c == book::DASH_LEFT_HALF) return plain;
  if (c < FIRST_PRINTABLE || c >= FIRST_FONT_SPECIAL) return UNPRINTABLE_MARK;
  const char32_t shown = characters.characterOfCode[c];
  if (shown == CODE_PAGE_437[c]) return c;
  const auto first = CODE_PAGE_437.begin() + FIRST_PRINTABLE;
  const auto last = CODE_PAGE_437.begin() + FIRST_FONT_SPECIAL;
  // Searches only 0x20 to 0x9C, so the byte found is printable.
  const auto found = std::find(first, last, shown);
  return found == last ? UNPRINTABLE_MARK : static_cast<std::uint8_t>(found - CODE_PAGE_437.begin());
}

}  // namespace

CopyCharMap makeCopyCharMap(const CharacterTable& characters) {
  CopyCharMap map;
  for (std::size_t c = 0; c < CODE_COUNT; ++c) map.bytes[c] = copyByte(static_cast<std::uint8_t>(c), characters);
  return map;
}

}  // namespace korven::copy
