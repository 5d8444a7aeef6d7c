// The text cursor's blink, for the hosts that draw the cursor themselves:
// the VGA blinks it with a period of 16 frames of the 70 Hz retrace, 8 on
// and 8 off, on the monotonic clock.
#pragma once

#include "machine/Machine.h"

namespace korven::hosts {

// Whether a cursor shows and blinks: text mode, screen on, cursor visible.
bool cursorBlinks(const machine::Machine& machine);

// Whether the blink is in its visible half now.
bool cursorPhaseOn();

// Milliseconds until the blink changes (at least 1).
int millisecondsUntilBlink();

}  // namespace korven::hosts
