// What the word pointer needs from the keyboard: the mouse-aware key read
// and the beep. The caller's implementation also removes a prompt that was
// asked to stay until the first key, when that key arrives.
#pragma once

#include <optional>

#include "common/Types.h"

namespace korven::format {

class PointerInput {
 public:
  virtual ~PointerInput() = default;
  // Nothing once the program has ended.
  virtual std::optional<Key> readKey() = 0;
  virtual void beep() = 0;
};

}  // namespace korven::format
