/*
 * Reads a terminal's abilities from environment strings by ordered tests, where the first match
 * decides: NO_COLOR goes before both signs of 24-bit colour, and an unknown terminal falls through
 * to 256 colours.
 */
#include "hosts/terminal/ColourSupport.h"

namespace korven::hosts {

ColourSupport detectColourSupport(std::string_view colorTerm, std::string_view term, std::string_view noColor) {
  if (!noColor.empty()) return ColourSupport::none;
  if (colorTerm == "truecolor" || colorTerm == "24bit") return ColourSupport::trueColour;
  if (term.ends_with("-direct") || term.find("truecolor") != std::string_view::npos) {
    return ColourSupport::trueColour;
  }
  return ColourSupport::palette256;
}

bool terminalCanAddressCursor(std::string_view term) { return !term.empty() && term != "dumb"; }

}  // namespace korven::hosts
