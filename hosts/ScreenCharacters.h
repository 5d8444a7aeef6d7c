// What each screen code shows as. While the font RAM holds the video BIOS's
// font that is code page 437; once the book's font is loaded, the book's own
// glyphs take their codes (the book's fixed data). The dumps and the
// terminal show codes with these tables.
#pragma once

#include <array>

#include "machine/Machine.h"

namespace korven::hosts {

using CharacterTable = std::array<char32_t, machine::GLYPH_COUNT>;

const CharacterTable& codePage437Characters();
const CharacterTable& bookCharacters();
// The table for the font the screen shows now.
const CharacterTable& charactersFor(const machine::VideoState& video);

}  // namespace korven::hosts
