/*
 * Passes a host's button changes on to the program's mouse handler: set filters out repeats, press
 * and release update the held bits, and reportMouseEvent decides whether the handler runs.
 */
#include "machine/Mouse.h"

namespace korven::machine {

void reportMouseEvent(Machine& machine, std::uint16_t eventBits, std::uint16_t buttonState) {
  MouseDriver& mouse = machine.mouse;
  // An event outside the mask is dropped, not queued for later.
  if (!mouse.present || !mouse.handler || (eventBits & mouse.eventMask) == 0) return;
  mouse.handler(eventBits, buttonState);
}

void MouseButtons::press(Machine& machine, MouseButton button) {
  const bool left = button == MouseButton::left;
  held_ |= left ? MOUSE_LEFT_BUTTON : MOUSE_RIGHT_BUTTON;
  // The held bits change before the report, so the handler sees the state after the event: right
  // pressed while left is down arrives as event 0x08 with state 0x03.
  reportMouseEvent(machine, left ? MOUSE_LEFT_PRESSED : MOUSE_RIGHT_PRESSED, held_);
}

void MouseButtons::release(Machine& machine, MouseButton button) {
  const bool left = button == MouseButton::left;
  held_ &= static_cast<std::uint16_t>(~(left ? MOUSE_LEFT_BUTTON : MOUSE_RIGHT_BUTTON));
  reportMouseEvent(machine, left ? MOUSE_LEFT_RELEASED : MOUSE_RIGHT_RELEASED, held_);
}

void MouseButtons::set(Machine& machine, MouseButton button, bool pressed) {
  const std::uint16_t bit = button == MouseButton::left ? MOUSE_LEFT_BUTTON : MOUSE_RIGHT_BUTTON;
  const bool held = (held_ & bit) != 0;
  if (pressed && !held) press(machine, button);
  if (!pressed && held) release(machine, button);
}

void MouseButtons::releaseAll(Machine& machine) {
  set(machine, MouseButton::left, false);
  set(machine, MouseButton::right, false);
}

}  // namespace korven::machine
