// One row of the continuous scroll, frame by frame, with the keys that act
// during it: SPACE pauses and resumes, '-' and '+' (or '=') change the speed,
// a command key finishes the row at top speed and then stops the scroll.
#include <array>

#include "commands/ContinuousScroll.h"
#include "commands/Reader.h"
#include "commands/ReaderCommandLoop.h"
#include "common/KeyCodes.h"

namespace korven::commands {
namespace {

// Scan lines a frame at speeds 0, 1 and 2; one at the others.
constexpr std::array<int, 3> FAST_SCAN_LINE_STEPS = {8, 4, 2};

int scanLineStep(std::uint16_t speed) { return speed < FAST_SCAN_LINE_STEPS.size() ? FAST_SCAN_LINE_STEPS[speed] : 1; }

void pause(Reader& reader) {
  reader.scroll.scrollPaused = true;
  reader.input.flushKeys();
}

// A key polled during the scroll. A pause waits here, for the key that ends
// it, which these same rules then treat.
void actOnScrollKey(Reader& reader, Key key) {
  ScrollState& scroll = reader.scroll;
  std::uint16_t& speed = reader.settings.scrollSpeed;
  for (;;) {
    if (key.scanCode == SCAN_SPACE) {
      if (scroll.scrollPaused) {
        scroll.scrollPaused = false;
        scroll.framesSinceResume = 0;
      } else if (scroll.framesSinceResume >= RESUME_GUARD_FRAMES) {
        pause(reader);
        const std::optional<Key> resumed = reader.input.waitInput();
        if (!resumed) return;
        key = *resumed;
        continue;
      }
      reader.input.flushKeys();
      return;
    }
    const bool wasPaused = scroll.scrollPaused;
    scroll.scrollPaused = false;
    if (key.characterCode == CHAR_MINUS || key.characterCode == CHAR_PLUS || key.scanCode == SCAN_EQUALS) {
      reader.inputState.speedMarker = SPEED_CHOSEN;
      if (key.characterCode == CHAR_MINUS && speed < SLOWEST_SCROLL_SPEED) ++speed;
      if (key.characterCode != CHAR_MINUS && speed > FASTEST_SCROLL_SPEED) --speed;
      reader.input.flushKeys();
      return;
    }
    if (hasCommand(key.scanCode)) {
      scroll.stopKey = key.scanCode;
      scroll.savedSpeed = speed;
      speed = FASTEST_SCROLL_SPEED;
      reader.input.flushKeys();
      return;
    }
    reader.input.beep();
    if (!wasPaused) return;
    pause(reader);
    const std::optional<Key> next = reader.input.waitInput();
    if (!next) return;
    key = *next;
  }
}

}  // namespace

std::optional<std::uint8_t> scrollOneRow(Reader& reader) {
  ScrollState& scroll = reader.scroll;
  std::uint16_t& speed = reader.settings.scrollSpeed;
  for (;;) {
    // The scroll stops where the end of the program finds it.
    if (reader.input.programEnded()) return std::nullopt;
    programScrollDisplay(reader);
    if (scroll.framesSinceResume < RESUME_GUARD_FRAMES) ++scroll.framesSinceResume;
    if (scroll.stopKey == 0) {
      if (const auto key = reader.input.pollInput()) actOnScrollKey(reader, *key);
    }
    if (speed >= FIRST_DELAYED_SPEED) reader.input.delayTicks(SCROLL_DELAY_TICKS[speed - FIRST_DELAYED_SPEED]);
    const int step = scanLineStep(speed);
    scroll.rowScanLine = static_cast<std::uint8_t>((scroll.rowScanLine & ~(step - 1)) + step);
    if (scroll.rowScanLine < ROW_SCAN_LINES) continue;

    scroll.rowScanLine = 0;
    // The row was finished at top speed for the stop key.
    if (scroll.stopKey != 0) speed = scroll.savedSpeed;
    std::uint8_t stopKey = scroll.stopKey;
    // A command key waiting at the end of the book is dropped.
    if (reader.formatter.state().endOfBook) {
      stopKey = SCAN_ESCAPE;
    } else if (stopKey == 0) {
      return std::nullopt;
    }
    rebaseScroll(reader);
    scroll.stopKey = 0;
    return stopKey;
  }
}

}  // namespace korven::commands
