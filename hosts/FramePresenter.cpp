/*
 * Compares the machine's picture with the one last shown and renders into a single reused frame,
 * so a pointer handed out earlier shows the new picture after the next rendering.
 */
#include "hosts/FramePresenter.h"

#include <cstddef>

#include "hosts/CursorBlink.h"
#include "hosts/RealClock.h"

namespace korven::hosts {

// The picture's frame is the larger of the two: rendering either never
// grows the store again.
FramePresenter::FramePresenter() {
  frame_.pixels.reserve(static_cast<std::size_t>(machine::GRAPHICS_WIDTH) * machine::GRAPHICS_HEIGHT);
}

const machine::Frame* FramePresenter::changedFrame(const machine::Machine& machine) {
  return changedFrame(machine, cursorPhaseOn());
}

const machine::Frame* FramePresenter::changedFrame(const machine::Machine& machine, bool blinkVisible) {
  // Without a blinking cursor the phase is held at true, so the passing of time alone causes no
  // redraw.
  const bool phase = !cursorBlinks(machine) || blinkVisible;
  const bool changed = change_.check(machine.video);
  if (!changed && phase == shownPhase_) return nullptr;
  machine::renderFrame(machine, frame_, phase);
  shownPhase_ = phase;
  return &frame_;
}

int FramePresenter::millisecondsUntilOwnChange(const machine::Machine& machine) {
  return cursorBlinks(machine) ? millisecondsUntilBlink() : NO_DEADLINE;
}

}  // namespace korven::hosts
