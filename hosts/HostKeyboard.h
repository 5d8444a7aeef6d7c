// The BIOS keyboard buffer as the hosts fill it.
#pragma once

#include <cstddef>
#include <optional>

#include "common/Types.h"
#include "machine/Machine.h"

namespace korven::hosts {

// Into the BIOS buffer; lost when the buffer is full.
void typeKey(machine::Machine& machine, Key key);

// A typed character: the code the screen's font shows it with (or takes it
// as, for the typographic characters the book sets otherwise), with the
// scan code of its key on a US keyboard, or scan code 0 as ALT+keypad entry
// gives a character without a key. One without a code is dropped.
void typeCharacter(machine::Machine& machine, char32_t character);
// The key typeCharacter types, if the font has a code for the character.
std::optional<Key> keyTyping(const machine::VideoState& video, char32_t character);

}  // namespace korven::hosts
