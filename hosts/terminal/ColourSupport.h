// What colours the user's terminal can show, told from its environment
// strings alone, so that the choice can be tested without a terminal.
#pragma once

#include <string_view>

namespace korven::hosts {

enum class ColourSupport {
  none,        // NO_COLOR asked for none: reverse video where the cell is light on dark
  palette256,  // the xterm 256-colour palette, nearest colour to the DAC's
  trueColour,  // 24-bit colour straight from the DAC
};

// `colorTerm`, `term` and `noColor` are the values of COLORTERM, TERM and
// NO_COLOR, empty when unset. NO_COLOR set to anything wins; COLORTERM
// "truecolor" or "24bit", or a TERM naming direct colour, gives 24-bit
// colour; anything else the 256-colour palette, which every terminal of
// today understands.
ColourSupport detectColourSupport(std::string_view colorTerm, std::string_view term, std::string_view noColor);

// Whether TERM names a terminal that can place the cursor at all.
bool terminalCanAddressCursor(std::string_view term);

}  // namespace korven::hosts
