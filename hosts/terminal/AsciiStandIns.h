// What a terminal without UTF-8 (a locale of another character set) shows
// for the screen's characters: an ASCII stand-in for each, so that no byte
// it cannot show is sent. Box drawing becomes + - = |, shades and blocks #,
// accented letters their bare letter.
#pragma once

#include "hosts/ScreenCharacters.h"

namespace korven::hosts {

// The printable ASCII character that stands in for `character`: itself
// when it is printable ASCII, '?' for a character no table names.
char32_t asciiStandIn(char32_t character);

// `characters` with every character replaced by its stand-in.
CodeCharacters asciiStandInsOf(const CodeCharacters& characters);

}  // namespace korven::hosts
