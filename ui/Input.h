// Key reads with the mouse turned into keys, the clock, delays and the beep.
// The mouse driver's handler only ORs into `mouseButtons` and `mouseEvents`;
// `pollInput` takes and clears both in one step and turns them into keys:
// the left button as SPACE, a right click as '+', the right button held as
// '-' repeated every 6 ticks or more. Once the program has ended (see
// Platform::programEnded) a key read gives nothing, and its caller returns.
#pragma once

#include <cstdint>
#include <optional>

#include "common/Types.h"
#include "ui/platform/Platform.h"

namespace korven::ui {

constexpr std::uint16_t NO_SPEED_CHOSEN = 99;
constexpr std::uint16_t EVENT_MASK = 0x1E;
constexpr std::uint32_t RIGHT_REPEAT_TICKS = 5;
// The scroll speed a first left click chooses when none was chosen yet.
constexpr std::uint16_t MOUSE_START_SPEED = 1;

constexpr Key LEFT_CLICK_KEY = {0x39, ' '};
constexpr Key RIGHT_CLICK_KEY = {0x00, '+'};
constexpr Key RIGHT_REPEAT_KEY = {0x00, '-'};

struct InputState {
  std::uint16_t mouseButtons = 0;
  std::uint16_t mouseEvents = 0;
  bool rightHeld = false;
  bool rightRepeated = false;
  std::uint32_t rightTime = 0;
  std::uint16_t speedMarker = NO_SPEED_CHOSEN;
};

class Input {
 public:
  // `scrollSpeed` is the settings' value a first left click may set.
  Input(platform::Platform& platform, InputState& state, std::uint16_t& scrollSpeed)
      : platform_(platform), state_(state), scrollSpeed_(scrollSpeed) {}
  // The mouse handler keeps this object's address.
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  [[nodiscard]] std::optional<Key> readKey();
  bool keyAvailable();
  void flushKeys();
  // Nothing when no input waits.
  std::optional<Key> pollInput();
  // Nothing only when the program has ended.
  [[nodiscard]] std::optional<Key> waitInput();
  bool programEnded() const { return platform_.programEnded(); }
  // The mouse driver's event call.
  void onMouseEvent(std::uint16_t eventBits, std::uint16_t buttonState);
  // Resets the mouse driver and, when one answers, hooks `onMouseEvent` to
  // its button presses and releases. False without a mouse.
  bool installMouseHandler();
  void removeMouseHandler();

  std::uint32_t readTicks();
  void delayTicks(std::uint32_t ticks);
  void beep();

 private:
  struct MouseState {
    std::uint16_t buttons;
    std::uint16_t events;
  };
  MouseState takeMouseState();

  platform::Platform& platform_;
  InputState& state_;
  std::uint16_t& scrollSpeed_;
};

}  // namespace korven::ui
