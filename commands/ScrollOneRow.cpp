// One row of the continuous scroll, frame by frame, with the keys that act
// during it: SPACE pauses and resumes, '-' and '+' (or '=') change the speed,
// a command key finishes the row at top speed and then stops the scroll.
#include <array>
#include <utility>

#include "commands/ContinuousScroll.h"
#include "commands/ReaderCommandLoop.h"
#include "common/KeyCodes.h"

namespace korven::commands {
namespace {

// Scan lines a frame at speeds 0, 1 and 2; one at the others.
constexpr std::array<int, 3> FAST_SCAN_LINE_STEPS = {8, 4, 2};

int scanLineStep(std::uint16_t speed) { return speed < FAST_SCAN_LINE_STEPS.size() ? FAST_SCAN_LINE_STEPS[speed] : 1; }

bool isSpeedKey(Key key) {
  return key.characterCode == CHAR_MINUS || key.characterCode == CHAR_PLUS || key.scanCode == SCAN_EQUALS;
}

}  // namespace

std::optional<Key> ContinuousScroll::pause() {
  state_.scrollPaused = true;
  input_.flushKeys();
  return input_.waitInput();
}

void ContinuousScroll::resume() {
  state_.scrollPaused = false;
  state_.framesSinceResume = 0;
}

void ContinuousScroll::changeSpeed(Key key) {
  inputState_.speedMarker = SPEED_CHOSEN;
  if (key.characterCode == CHAR_MINUS && speed_ < SLOWEST_SCROLL_SPEED) ++speed_;
  if (key.characterCode != CHAR_MINUS && speed_ > FASTEST_SCROLL_SPEED) --speed_;
  input_.flushKeys();
}

void ContinuousScroll::stopAfterRow(std::uint8_t scanCode) {
  state_.stopKey = scanCode;
  state_.savedSpeed = speed_;
  speed_ = FASTEST_SCROLL_SPEED;
  input_.flushKeys();
}

void ContinuousScroll::actOnKey(Key key) {
  for (;;) {
    if (key.scanCode == SCAN_SPACE) {
      if (state_.scrollPaused) {
        resume();
      } else if (state_.framesSinceResume >= RESUME_GUARD_FRAMES) {
        const std::optional<Key> resumed = pause();
        if (!resumed) return;
        key = *resumed;
        continue;
      }
      input_.flushKeys();
      return;
    }
    const bool wasPaused = std::exchange(state_.scrollPaused, false);
    if (isSpeedKey(key)) {
      changeSpeed(key);
      return;
    }
    if (hasCommand(key.scanCode)) {
      stopAfterRow(key.scanCode);
      return;
    }
    input_.beep();
    if (!wasPaused) return;
    const std::optional<Key> next = pause();
    if (!next) return;
    key = *next;
  }
}

std::optional<std::uint8_t> ContinuousScroll::scrollOneRow() {
  for (;;) {
    // The scroll stops where the end of the program finds it.
    if (input_.programEnded()) return std::nullopt;
    programDisplay();
    if (state_.framesSinceResume < RESUME_GUARD_FRAMES) ++state_.framesSinceResume;
    if (state_.stopKey == 0) {
      if (const auto key = input_.pollInput()) actOnKey(*key);
    }
    if (speed_ >= FIRST_DELAYED_SPEED) input_.delayTicks(SCROLL_DELAY_TICKS[speed_ - FIRST_DELAYED_SPEED]);
    const int step = scanLineStep(speed_);
    state_.rowScanLine = static_cast<std::uint8_t>((state_.rowScanLine & ~(step - 1)) + step);
    if (state_.rowScanLine < ROW_SCAN_LINES) continue;

    state_.rowScanLine = 0;
    // The row was finished at top speed for the stop key.
    if (state_.stopKey != 0) speed_ = state_.savedSpeed;
    std::uint8_t stopKey = state_.stopKey;
    // A command key waiting at the end of the book is dropped.
    if (formatter_.state().endOfBook) {
      stopKey = SCAN_ESCAPE;
    } else if (stopKey == 0) {
      return std::nullopt;
    }
    rebase();
    state_.stopKey = 0;
    return stopKey;
  }
}

}  // namespace korven::commands
