// What the word pointer needs from the keyboard: the mouse-aware key read
// and the beep. A caller that asks for the word with a prompt puts it up
// when the pointer has placed its first highlight, so that the search for
// the first word sees the page and not the prompt, and takes it down when
// the first key arrives.
#pragma once

#include <optional>

#include "common/Types.h"

namespace korven::commands {

class PointerInput {
 public:
  virtual ~PointerInput() = default;
  // Nothing once the program has ended.
  virtual std::optional<Key> readKey() = 0;
  virtual void beep() = 0;
  // The first word is highlighted and no key has been read yet.
  virtual void pointerPlaced() {}
};

}  // namespace korven::commands
