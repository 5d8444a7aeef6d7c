// What the page's text mirror holds of the screen, for screen readers and
// the browser's own find and selection: the 25 rows on view and the run of
// cells shown selected (a menu's item, a box's choice, a word found).
#pragma once

#include <string>

#include "machine/Machine.h"

namespace korven::hosts {

struct MirrorText {
  std::string rows;      // UTF-8, each row ended by a line feed; none while no text shows
  std::string selected;  // UTF-8: the first run of selected cells, blanks around it left out
  friend bool operator==(const MirrorText&, const MirrorText&) = default;
};

MirrorText mirrorTextOf(const machine::VideoState& video);

}  // namespace korven::hosts
