// The emulated PC as DOS hands it to the reader, for every entry point
// that runs the program: the korven program, the page's and the soak's.
#pragma once

#include <memory>

#include "machine/Machine.h"

namespace korven::hosts {

// What the PC has beside its colour VGA.
struct PcEquipment {
  bool monochromeDisplay = false;  // the VGA drives a monochrome monitor
  bool mouse = true;               // a mouse driver answers
};

// DOS has set text mode 3, blank, grey on black, so that what the program
// prints before it sets a mode of its own shows.
std::unique_ptr<machine::Machine> bootDos(const PcEquipment& equipment = {});

}  // namespace korven::hosts
