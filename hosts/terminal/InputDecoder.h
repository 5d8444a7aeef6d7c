// Turns the bytes a terminal sends for keys and mouse buttons into BIOS key
// pairs and button changes. A pure function of the bytes: the terminal host
// feeds it what it has read and keeps what it leaves.
//
// Understood: printable ASCII, control bytes (CTRL+letter, ENTER, TAB,
// BACKSPACE), UTF-8 characters, ESC followed by a character (ALT+key), the
// cursor, editing and function keys in their xterm, rxvt and Linux console
// forms with xterm modifier parameters, the application keypad, and mouse
// buttons in SGR (1006) and X10 (1000) reports, the wheel's notches among
// them as UP ARROW and DOWN ARROW. A lone ESC is the ESCAPE key
// once the input has settled: only then can it not be the start of a
// sequence.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/Types.h"
#include "machine/Mouse.h"

namespace korven::hosts {

enum class TerminalInputKind {
  nothing,    // bytes that mean nothing to the reader (mouse motion, unknown sequences)
  key,        // `key`
  character,  // `character`: a character beyond ASCII, to be found in the screen's code table
  mouse,      // `button` `pressed`, or every button released (`allReleased`)
};

struct TerminalInput {
  TerminalInputKind kind = TerminalInputKind::nothing;
  Key key;
  char32_t character = 0;
  machine::MouseButton button = machine::MouseButton::left;
  bool pressed = false;
  bool allReleased = false;
  friend bool operator==(const TerminalInput&, const TerminalInput&) = default;
};

struct DecodeStep {
  // Bytes taken; 0 when the bytes begin a sequence that has not all arrived.
  std::size_t consumed = 0;
  TerminalInput input;
  friend bool operator==(const DecodeStep&, const DecodeStep&) = default;
};

// Decodes the first input in `bytes`. `settled` says that no more bytes are
// on their way (the settle delay has passed): a sequence still incomplete
// then is taken for what it can be (ESC alone is ESCAPE, ESC [ is ALT+[) or
// dropped.
DecodeStep decodeTerminalInput(std::string_view bytes, bool settled);

// How long to wait for the rest of an incomplete sequence: short for a lone
// ESC (so ESCAPE answers at once), longer for a sequence already begun.
int settleDelayMilliseconds(std::string_view pending);

}  // namespace korven::hosts
