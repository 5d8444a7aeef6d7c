/*
 * Presses and releases buttons on a machine and records what its mouse handler is told. An event
 * passes only if the handler's mask includes it and a driver is present, while the held buttons
 * are tracked either way.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "machine/Mouse.h"

namespace korven::machine {
namespace {

struct Recorder {
  std::vector<std::pair<std::uint16_t, std::uint16_t>> calls;
  void install(Machine& machine, std::uint16_t mask) {
    machine.mouse.eventMask = mask;
    // The handler keeps a pointer to this recorder, so the recorder must stay in place as long as
    // events can arrive.
    machine.mouse.handler = [this](std::uint16_t events, std::uint16_t buttons) {
      calls.emplace_back(events, buttons);
    };
  }
};

TEST(Mouse, TheHandlerHearsTheEventsItsMaskTakesWithTheButtonsHeld) {
  Machine machine;
  Recorder recorder;
  recorder.install(machine, MOUSE_LEFT_PRESSED | MOUSE_RIGHT_PRESSED | MOUSE_RIGHT_RELEASED);
  MouseButtons buttons;
  buttons.press(machine, MouseButton::left);
  buttons.press(machine, MouseButton::right);
  buttons.release(machine, MouseButton::left);  // not in the mask
  buttons.release(machine, MouseButton::right);
  // The left release is not reported but still counts: the last call shows no buttons held.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> expected = {
      {MOUSE_LEFT_PRESSED, MOUSE_LEFT_BUTTON},
      {MOUSE_RIGHT_PRESSED, MOUSE_LEFT_BUTTON | MOUSE_RIGHT_BUTTON},
      {MOUSE_RIGHT_RELEASED, 0},
  };
  EXPECT_EQ(recorder.calls, expected);
  EXPECT_EQ(buttons.held(), 0);
}

TEST(Mouse, NoDriverCallsNoHandler) {
  Machine machine;
  Recorder recorder;
  recorder.install(machine, 0x1E);
  machine.mouse.present = false;
  reportMouseEvent(machine, MOUSE_LEFT_PRESSED, MOUSE_LEFT_BUTTON);
  EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
}  // namespace korven::machine
