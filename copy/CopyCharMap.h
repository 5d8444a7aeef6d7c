// How the character of a screen cell becomes a byte of the copy output:
// the screen font's special characters as their plain forms, the rule
// character kept, and whatever a printer would not print as a star. A code
// whose glyph the book gives another meaning than code page 437's is
// written as that character's code page 437 byte, or as a star without one.
#pragma once

#include <array>
#include <cstdint>

#include "common/CharacterTable.h"

namespace korven::copy {

constexpr std::uint8_t FIRST_PRINTABLE = 0x20;
constexpr std::uint8_t FIRST_FONT_SPECIAL = 0x9D;  // from here up the screen font's own glyphs
constexpr std::uint8_t UNPRINTABLE_MARK = '*';

struct CopyCharMap {
  std::array<std::uint8_t, CODE_COUNT> bytes{};
  std::uint8_t operator()(std::uint8_t c) const { return bytes[c]; }
};

// The map for a book whose font shows `characters`.
CopyCharMap makeCopyCharMap(const CharacterTable& characters);

}  // namespace korven::copy
