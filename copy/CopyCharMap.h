// How the character of a screen cell becomes a byte of the copy output:
// the screen font's special characters as their plain forms, the rule
// character kept, and whatever a printer would not print as a star.
#pragma once

#include <cstdint>

#include "book/BookFormat.h"
#include "format/PlainCharacters.h"

namespace korven::copy {

constexpr std::uint8_t FIRST_PRINTABLE = 0x20;
constexpr std::uint8_t FIRST_FONT_SPECIAL = 0x9D;  // from here up the screen font's own glyphs
constexpr std::uint8_t UNPRINTABLE_MARK = '*';

constexpr std::uint8_t copyCharacter(std::uint8_t c) {
  const std::uint8_t plain = format::plainCharacter(c);
  if (plain != c || c == book::DASH_LEFT_HALF) return plain;
  if (c < FIRST_PRINTABLE || c >= FIRST_FONT_SPECIAL) return UNPRINTABLE_MARK;
  return c;
}

}  // namespace korven::copy
