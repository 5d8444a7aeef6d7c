// The BIOS keyboard buffer as the hosts fill it.
#pragma once

#include <cstddef>

#include "common/Types.h"
#include "machine/Machine.h"

namespace korven::hosts {

// Into the BIOS buffer; lost when the buffer is full.
void typeKey(machine::Machine& machine, Key key);

// A typed character: the code the screen shows it with (or the book's code
// for it, for the typographic characters the book's text has codes for),
// with the scan code of its key on a US keyboard, or scan code 0 as ALT+
// keypad entry gives a character without a key. One without a code is
// dropped.
void typeCharacter(machine::Machine& machine, char32_t character);

}  // namespace korven::hosts
