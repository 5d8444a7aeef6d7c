// What each screen code shows as: what the program said of the font it
// loaded (machine::VideoState::fontCharacters), code page 437 while the font
// RAM holds the video BIOS's font. The dumps and the terminal show codes
// with these tables.
#pragma once

#include <array>

#include "common/CodePage437.h"
#include "machine/Machine.h"

namespace korven::hosts {

using CodeCharacters = std::array<char32_t, machine::GLYPH_COUNT>;

inline const CodeCharacters& codePage437Characters() { return CODE_PAGE_437; }
// The table for the font the screen shows now.
inline const CodeCharacters& charactersFor(const machine::VideoState& video) {
  return video.fontCharacters.characterOfCode;
}

}  // namespace korven::hosts
