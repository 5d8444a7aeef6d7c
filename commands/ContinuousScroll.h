// The continuous scroll: the rows are laid out ahead into display memory
// below the rows on view, and the display start glides down through them one
// scan line a frame (with a wait of some ticks a line at the slow speeds).
// The formatter lays out one row, the command loop's scroll step scrolls it
// into view, and so on, until a key or the end of the book stops it; then
// the rows on view are moved back to rows 0 to 24 and form an ordinary page.
//
// The motion is all in the display hardware: one change of the preset row
// scan (and, once a row, the start address) per frame. Display memory is
// copied only when the rows run out (at REBASE_ROW, every 153 rows) and when
// the scroll stops.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "common/Types.h"
#include "format/Formatter.h"
#include "settings/Settings.h"
#include "ui/Input.h"
#include "ui/TextPage.h"
#include "ui/platform/Platform.h"

namespace korven::commands {

constexpr std::uint16_t FASTEST_SCROLL_SPEED = 0;
using settings::SLOWEST_SCROLL_SPEED;
// The speeds from this one on wait some ticks on every frame.
constexpr std::uint16_t FIRST_DELAYED_SPEED = 4;
constexpr std::array<std::uint32_t, 6> SCROLL_DELAY_TICKS = {1, 2, 3, 6, 10, 15};
// The speed marker's value once a speed has been chosen (by SPACE, '+', '-').
constexpr std::uint16_t SPEED_CHOSEN = 0;

constexpr int REBASE_ROW = 178;
constexpr int ROW_SCAN_LINES = 16;
constexpr int ROW_BYTES = 2 * SCREEN_COLUMNS;
constexpr int SCREEN_BYTES = 25 * ROW_BYTES;  // the rows on view
// A SPACE within this many frames of a resume does not pause again.
constexpr std::uint8_t RESUME_GUARD_FRAMES = 3;

struct ScrollState {
  std::uint16_t displayStart = 0;  // byte offset of the first row on view
  std::uint16_t cursorPark = SCREEN_BYTES;
  std::uint8_t rowScanLine = 0;
  bool scrollPaused = false;
  std::uint8_t stopKey = 0;
  std::uint8_t framesSinceResume = RESUME_GUARD_FRAMES;
  std::uint16_t savedSpeed = 0;
};

// The scroll and what it moves: the display hardware, the keys, the scroll
// speed and its marker, and the formatter that lays the rows out.
class ContinuousScroll {
 public:
  ContinuousScroll(platform::Platform& platform, ui::Input& input, ui::InputState& inputState, std::uint16_t& speed,
                   format::Formatter& formatter)
      : platform_(platform), input_(input), inputState_(inputState), speed_(speed), formatter_(formatter) {}

  const ScrollState& state() const { return state_; }

  // The formatter lays its current line out into row 25, below the rows on
  // view, and hands over to the command loop after it and every row after.
  // False, and nothing starts, at the end of the book.
  bool start();
  // One step of the command loop in continuous scroll: nothing when the
  // formatter is to lay out the next row, the stop key when the scroll ended.
  std::optional<std::uint8_t> step();
  // The screen holds an ordinary page again: the rows below it are blanked.
  void stop();

 private:
  // Scrolls one row into view, frame by frame, reading the keys. Nothing
  // when the row is done and the scroll goes on; the stop key when it has
  // ended (rebased already).
  std::optional<std::uint8_t> scrollOneRow();
  // A key polled during the scroll. A pause waits there, for the key that
  // ends it, which the same rules then treat.
  void actOnKey(Key key);
  // The key that ends a pause; nothing once the program has ended.
  std::optional<Key> pause();
  void resume();
  void changeSpeed(Key key);
  // The row is finished at top speed, and the scroll stops after it.
  void stopAfterRow(std::uint8_t scanCode);

  // Sets the preset row scan, start address and cursor location of the
  // state at the start of the next frame.
  void programDisplay();
  void showFrom(std::uint16_t displayStart);
  // Copies the 25 rows on view (they begin one row after displayStart) to
  // rows `toRow` on.
  void copyRowsOnView(int toRow);
  // Moves the rows on view to rows 0 to 24 without a change on the screen.
  void rebase();
  ui::TextPage drawingPage() const;

  platform::Platform& platform_;
  ui::Input& input_;
  ui::InputState& inputState_;
  std::uint16_t& speed_;
  format::Formatter& formatter_;
  ScrollState state_;
};

}  // namespace korven::commands
