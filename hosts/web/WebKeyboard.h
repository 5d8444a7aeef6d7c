// The browser's keys as BIOS pairs. The key's position (KeyboardEvent.code)
// names the keys that type nothing and, with CTRL or ALT held, the key of a
// US keyboard; a key that types a character without them types the
// character the user's layout gives (KeyboardEvent.key), so the case is
// right.
#pragma once

#include <optional>
#include <string_view>

#include "common/Types.h"
#include "hosts/PcKeyboard.h"

namespace korven::hosts {

struct WebKeyDown {
  std::string_view code;  // "ArrowLeft", "KeyA", "Numpad1" ...
  std::string_view key;   // "a", "A", "é", "Enter" ...
  Modifiers held;
  bool altGraph = false;  // the layout's third level: the key types a character
  bool numLock = false;
};

struct WebKeyPress {
  std::optional<Key> key;             // a BIOS pair to type
  std::optional<char32_t> character;  // or a character of the user's layout
};

// Nothing at all: not a key of the PC keyboard (a modifier, a media key).
WebKeyPress keyForWebKeyDown(const WebKeyDown& down);

// The keypad digit (0 to 9) of a key pressed with ALT, which the BIOS takes
// for ALT+keypad entry; nothing for any other key.
std::optional<int> altKeypadDigit(const WebKeyDown& down);

// Whether a key let go ends an ALT+keypad entry.
bool isAltKey(std::string_view code);

}  // namespace korven::hosts
