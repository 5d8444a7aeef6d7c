// The rows on view as text: what the dumps write and the page's text mirror
// reads, each code through the table of the font on the screen.
#pragma once

#include <string>

#include "common/Types.h"
#include "hosts/ScreenCharacters.h"
#include "machine/Machine.h"

namespace korven::hosts {

// The cell at (row, column) of the 25 rows from the CRTC start address.
ScreenCell cellOnView(const machine::VideoState& video, int row, int column);

// The character a cell shows: code 0 shows as a blank, as it does on the
// screen.
char32_t shownCharacter(ScreenCell cell, const CodeCharacters& characters);

// The 80 characters of `row` as UTF-8.
std::string rowText(const machine::VideoState& video, int row, const CodeCharacters& characters);

}  // namespace korven::hosts
