/*
 * Picks a colour depth through a chain of early returns in which the first match decides, working
 * from its arguments alone.
 */
#include "hosts/terminal/ColourSupport.h"

namespace korven::hosts {
namespace {

constexpr int DIRECT_COLOURS = 1 << 24;
constexpr int PALETTE_256_COLOURS = 256;
// Eight colours in terminfo are the ANSI eight, whose bright forms (SGR 90
// to 97) give the other eight.
constexpr int ANSI_COLOURS = 8;

}  // namespace

ColourSupport detectColourSupport(std::string_view colorTerm, std::string_view term, std::string_view noColor,
                                  std::optional<int> terminfoColours) {
  // An empty NO_COLOR counts as unset.
  if (!noColor.empty()) return ColourSupport::none;
  if (colorTerm == "truecolor" || colorTerm == "24bit") return ColourSupport::trueColour;
  // The name is tested before the entry, so "xterm-direct" gives 24-bit colour even without one.
  if (term.ends_with("-direct") || term.find("truecolor") != std::string_view::npos) {
    return ColourSupport::trueColour;
  }
  if (!terminfoColours) {
    return term.find("256color") != std::string_view::npos ? ColourSupport::palette256 : ColourSupport::palette16;
  }
  // Runs from the highest threshold down, so a count between two falls to the lower: 88 gives
  // palette16, 2 gives none.
  if (*terminfoColours >= DIRECT_COLOURS) return ColourSupport::trueColour;
  if (*terminfoColours >= PALETTE_256_COLOURS) return ColourSupport::palette256;
  if (*terminfoColours >= ANSI_COLOURS) return ColourSupport::palette16;
  return ColourSupport::none;
}

bool terminalCanAddressCursor(std::string_view term) { return !term.empty() && term != "dumb"; }

}  // namespace korven::hosts
