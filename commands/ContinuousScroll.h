// The continuous scroll: the rows are laid out ahead into display memory
// below the rows on view, and the display start glides down through them one
// scan line a frame (with a wait of some ticks a line at the slow speeds).
// The formatter lays out one row, the command loop's scrollStep scrolls it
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
#include "settings/Settings.h"

namespace korven::commands {

struct Reader;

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

// Sets the preset row scan, start address and cursor location of the state
// at the start of the next frame.
void programScrollDisplay(Reader& reader);
// Copies the 25 rows on view (they begin one row after displayStart) to
// rows `toRow` on.
void copyRowsOnView(Reader& reader, int toRow);
// Moves the rows on view (they begin one row after displayStart) to rows 0
// to 24 without a change on the screen.
void rebaseScroll(Reader& reader);
// Scrolls one row into view, frame by frame, reading the keys. Nothing when
// the row is done and the scroll goes on; the stop key when it has ended
// (rebased already).
std::optional<std::uint8_t> scrollOneRow(Reader& reader);
// One step of the command loop in continuous scroll: nothing when the
// formatter is to lay out the next row, the stop key when the scroll ended.
std::optional<std::uint8_t> scrollStep(Reader& reader);
// The screen holds an ordinary page again: the rows below it are blanked.
void endScroll(Reader& reader);

}  // namespace korven::commands
