// The window's keys as BIOS pairs. A key that types a character (without
// CTRL or ALT) is typed by the text event SDL sends after the key event, so
// the character comes in the user's layout with the right case; every other
// key is mapped here from its key code, position and modifiers.
#pragma once

#include <SDL.h>

#include <optional>

#include "common/Types.h"

namespace korven::hosts {

struct SdlKeyPress {
  std::optional<Key> key;     // nothing: not a key of the PC keyboard, or the text event will type it
  bool textConsumed = false;  // the text event SDL sends for this key must not type again
};

SdlKeyPress keyForSdlKeyDown(const SDL_Keysym& keysym);

// The keypad digit (0 to 9) of a key pressed with the left ALT, which the
// BIOS takes for ALT+keypad entry; nothing for any other key.
std::optional<int> altKeypadDigit(const SDL_Keysym& keysym);

}  // namespace korven::hosts
