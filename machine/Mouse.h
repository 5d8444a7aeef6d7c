// The mouse driver's side of a button change: the hosts report presses and
// releases here, and the driver calls the program's handler when the event
// is one the handler asked for.
#pragma once

#include <cstdint>

#include "machine/Machine.h"

namespace korven::machine {

// Event bits as the driver reports them to the handler.
constexpr std::uint16_t MOUSE_LEFT_PRESSED = 0x02;
constexpr std::uint16_t MOUSE_LEFT_RELEASED = 0x04;
constexpr std::uint16_t MOUSE_RIGHT_PRESSED = 0x08;
constexpr std::uint16_t MOUSE_RIGHT_RELEASED = 0x10;
// Button state bits.
constexpr std::uint16_t MOUSE_LEFT_BUTTON = 0x01;
constexpr std::uint16_t MOUSE_RIGHT_BUTTON = 0x02;

enum class MouseButton { left, right };

// Calls the handler with the event and the buttons now held, when a driver
// is present and the handler's mask takes the event.
void reportMouseEvent(Machine& machine, std::uint16_t eventBits, std::uint16_t buttonState);

// Tracks the buttons a host has seen held and reports each change.
class MouseButtons {
 public:
  void press(Machine& machine, MouseButton button);
  void release(Machine& machine, MouseButton button);
  // A host's report of a button's state: only a change is passed on, so a
  // press of a button held already, or a release of one let go, is nothing.
  void set(Machine& machine, MouseButton button, bool pressed);
  // Every button held let go, as when the input went elsewhere.
  void releaseAll(Machine& machine);
  std::uint16_t held() const { return held_; }

 private:
  std::uint16_t held_ = 0;
};

}  // namespace korven::machine
