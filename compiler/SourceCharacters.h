// How the characters of a book source become the book's codes: each code
// stands for the character its glyph shows, and the typographic characters
// the book sets otherwise are aliases (‘ and ’ the apostrophe, — the dash
// code) unless a glyph of the book shows them. The table goes into
// KORVEN.FCO, for the reader's hosts and copy.
#pragma once

#include <array>

#include "common/CharacterTable.h"

namespace korven::compiler {

CharacterTable sourceCharacters(const std::array<char32_t, CODE_COUNT>& characterOfCode);

}  // namespace korven::compiler
