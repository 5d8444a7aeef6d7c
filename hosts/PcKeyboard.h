// The keys a host sees (cursor block, keypad, control and ALT forms) turned
// into the (scan code, character code) pairs of the enhanced-keyboard BIOS.
// The terminal and the window host both map through these, so a key gives
// the same pair whichever host the reader runs in.
#pragma once

#include <cstdint>
#include <optional>

#include "common/KeyCodes.h"
#include "common/Types.h"

namespace korven::hosts {

// The modifiers held with a key, as the hosts report them. The BIOS gives
// one form per key: ALT before CTRL before SHIFT.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
};

Modifier strongestModifier(Modifiers held);

// The ten keys of the separate cursor block (the "grey" keys).
enum class CursorKey { insert, del, home, end, pageUp, pageDown, up, down, left, right };

// A grey key: character code E0h alone or with SHIFT; CTRL gives its own
// scan code with E0h; ALT its own scan code with 00h.
Key cursorBlockKey(CursorKey key, Modifiers held);

// The keys of the numeric keypad.
enum class KeypadKey {
  digit0,
  digit1,
  digit2,
  digit3,
  digit4,
  digit5,
  digit6,
  digit7,
  digit8,
  digit9,
  period,
  plus,
  minus,
  multiply,
  divide,
  enter
};

// A keypad key: with NUM LOCK on (or SHIFT with it off) the digit keys type
// their digit, otherwise they act as the cursor keys with character 00h.
Key keypadKey(KeypadKey key, Modifiers held, bool numLock);

// ALT held with the keypad's digit keys: the BIOS gives no key for the
// digits and, when ALT is let go, the character of the code they spelt
// (decimal, modulo 256) with scan code 0. Code 0 gives nothing.
class AltKeypadEntry {
 public:
  void digit(int value);
  std::optional<Key> altReleased();

 private:
  int code_ = 0;
  bool entered_ = false;
};

// ALT with a printable ASCII character's key: ALT+letter and the other
// character keys give their scan code (ALT+digits and ALT+- = their own
// codes) with character 00h.
Key altKeyForCharacter(char character);

// The key a terminal's control byte (00h-1Fh, 7Fh) stands for: CTRL+letter,
// ENTER, TAB, BACKSPACE, ESCAPE, CTRL+[ ] \ ^ _ @.
Key controlCharacterKey(std::uint8_t byte);

// CTRL with a character key, named by the character it types unshifted on
// a US keyboard: the letters give 01h-1Ah, a few punctuation keys their
// control character, the rest nothing.
std::optional<Key> ctrlCharacterKey(char unshifted);

// ENTER, TAB, BACKSPACE and ESCAPE with modifiers.
Key enterKey(Modifiers held);
Key tabKey(Modifiers held);
Key backspaceKey(Modifiers held);
Key escapeKey(Modifiers held);

}  // namespace korven::hosts
