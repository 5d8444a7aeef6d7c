// What colours the user's terminal can show, told from its environment
// strings and the colour count of its terminfo entry, so that the choice can
// be tested without a terminal.
#pragma once

#include <optional>
#include <string_view>

namespace korven::hosts {

enum class ColourSupport {
  none,        // NO_COLOR, or a terminal without colours: reverse video where the cell is light on dark
  palette16,   // the 16 ANSI colours, taken as the VGA's 16 shades
  palette256,  // the xterm 256-colour palette, nearest colour to the DAC's
  trueColour,  // 24-bit colour straight from the DAC
};

// `colorTerm`, `term` and `noColor` are the values of COLORTERM, TERM and
// NO_COLOR, empty when unset; `terminfoColours` is the "colors" number of
// TERM's terminfo entry (0 for an entry without colours), none when there
// is no entry. NO_COLOR set to anything wins; COLORTERM "truecolor" or
// "24bit", or direct colour in TERM's name or entry, gives 24-bit colour;
// otherwise the entry's count decides: 256 or more the 256-colour palette,
// 8 or more the 16 ANSI colours, fewer none. A TERM without an entry is
// judged by its name: "256color" in it gives 256 colours, else 16.
ColourSupport detectColourSupport(std::string_view colorTerm, std::string_view term, std::string_view noColor,
                                  std::optional<int> terminfoColours);

// Whether TERM names a terminal that can place the cursor at all.
bool terminalCanAddressCursor(std::string_view term);

}  // namespace korven::hosts
