/*
 * Works out the cursor's blink from the clock alone, so no state has to be kept or advanced
 * between calls.
 */
#include "hosts/CursorBlink.h"

#include <cstdint>

#include "hosts/RealClock.h"
#include "machine/Machine.h"

namespace korven::hosts {
namespace {

constexpr std::int64_t CURSOR_BLINK_FRAMES = 8;

}  // namespace

bool cursorBlinks(const machine::Machine& machine) {
  const machine::VideoState& video = machine.video;
  return video.mode == machine::MODE_TEXT && video.screenOn && video.cursor.visible();
}

// Frames 0 to 7 divide to 0 and show the cursor, 8 to 15 divide to 1 and hide it.
bool cursorPhaseOn() { return RetraceClock::frameNumber(monotonicNanoseconds()) / CURSOR_BLINK_FRAMES % 2 == 0; }

int millisecondsUntilBlink() {
  const std::int64_t now = monotonicNanoseconds();
  const std::int64_t period = CURSOR_BLINK_FRAMES * NANOSECONDS_PER_FRAME;
  const std::int64_t left = period - now % period;
  // The division rounds down; the added 1 keeps a host from waking just before the change.
  return static_cast<int>(left / NANOSECONDS_PER_MILLISECOND + 1);
}

}  // namespace korven::hosts
