// The BIOS keyboard buffer as the hosts fill it.
#pragma once

#include <cstddef>

#include "common/Types.h"
#include "machine/Machine.h"

namespace korven::hosts {

// The BIOS buffer holds 15 keys; a key typed into a full buffer is lost.
constexpr std::size_t KEYBOARD_BUFFER_KEYS = 15;

inline void typeKey(machine::Machine& machine, Key key) {
  if (machine.keyboard.size() < KEYBOARD_BUFFER_KEYS) machine.keyboard.push_back(key);
}

}  // namespace korven::hosts
