#include "ui/Input.h"

#include "ui/platform/Delay.h"

namespace korven::ui {

std::optional<Key> Input::readKey() { return platform_.readKeyboard(); }

bool Input::keyAvailable() { return platform_.keyboardHasKey(); }

void Input::flushKeys() {
  while (keyAvailable()) {
    if (!readKey()) return;
  }
}

void Input::onMouseEvent(std::uint16_t eventBits, std::uint16_t buttonState) {
  state_.mouseButtons |= buttonState;
  state_.mouseEvents |= eventBits;
}

bool Input::installMouseHandler() {
  if (!platform_.resetMouse()) return false;
  platform_.setMouseHandler(EVENT_MASK,
                            [this](std::uint16_t events, std::uint16_t buttons) { onMouseEvent(events, buttons); });
  return true;
}

void Input::removeMouseHandler() { platform_.removeMouseHandler(); }

// One step, as with interrupts disabled: nothing the driver reports in
// between is lost. The program has one thread, and the driver's handler
// runs only inside the platform's calls, never during this.
Input::MouseState Input::takeMouseState() {
  const MouseState taken{state_.mouseButtons, state_.mouseEvents};
  state_.mouseButtons = 0;
  state_.mouseEvents = 0;
  return taken;
}

std::optional<Key> Input::pollInput() {
  platform_.pollEvents();
  if (programEnded()) return std::nullopt;
  if (state_.rightHeld) {
    const MouseState mouse = takeMouseState();
    if (mouse.events & platform::MOUSE_RIGHT_RELEASED) {
      state_.rightHeld = false;
      if (!state_.rightRepeated) return RIGHT_CLICK_KEY;
      state_.rightRepeated = false;
    } else {
      const std::uint32_t now = readTicks();
      if (now - state_.rightTime > RIGHT_REPEAT_TICKS) {
        state_.rightTime = now;
        state_.rightRepeated = true;
        return RIGHT_REPEAT_KEY;
      }
    }
  } else if (state_.mouseEvents != 0) {
    const MouseState mouse = takeMouseState();
    if (mouse.buttons & platform::MOUSE_LEFT_BUTTON) {
      if (state_.speedMarker == NO_SPEED_CHOSEN) scrollSpeed_ = MOUSE_START_SPEED;
      return LEFT_CLICK_KEY;
    }
    if (mouse.buttons & platform::MOUSE_RIGHT_BUTTON) {
      if (mouse.events & platform::MOUSE_RIGHT_RELEASED) return RIGHT_CLICK_KEY;
      state_.rightHeld = true;
      state_.rightTime = readTicks();
    } else {
      // Only releases were seen: this look gives nothing, not even a key
      // that waits; the next one takes it.
      return std::nullopt;
    }
  }
  if (!keyAvailable()) return std::nullopt;
  state_.rightHeld = false;
  return readKey();
}

std::optional<Key> Input::waitInput() {
  for (;;) {
    if (programEnded()) return std::nullopt;
    if (const auto key = pollInput()) return key;
    // A held right button repeats with the clock; otherwise nothing can
    // change until input arrives, so the reader sleeps until it does.
    if (state_.rightHeld) {
      platform_.idle(platform::WaitKind::keyWait);
    } else {
      platform_.waitForInput();
    }
  }
}

std::uint32_t Input::readTicks() { return platform_.tickCount(); }

void Input::delayTicks(std::uint32_t ticks) { platform::delayTicks(platform_, ticks); }

void Input::beep() { platform::beep(platform_); }

}  // namespace korven::ui
