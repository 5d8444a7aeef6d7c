// The display side of the continuous scroll: programming the CRT controller
// at the start of a frame, and moving the rows on view back to the top of
// display memory without the screen showing it.
#include <algorithm>

#include "commands/ContinuousScroll.h"
#include "commands/Reader.h"

namespace korven::commands {
namespace {

constexpr int BYTES_PER_CELL = 2;
// Rows on view starting at or above this offset overlap rows 0 to 24 once
// moved there, so they go by way of the parking rows first.
constexpr std::uint16_t LAST_OVERLAPPING_START = SCREEN_BYTES + ROW_BYTES;
constexpr std::uint16_t PARKING_START = 20000;  // row 125

void showFrom(Reader& reader, std::uint16_t displayStart) {
  reader.scroll.displayStart = displayStart;
  reader.scroll.cursorPark = static_cast<std::uint16_t>(displayStart + SCREEN_BYTES);
  programScrollDisplay(reader);
}

}  // namespace

void copyRowsOnView(Reader& reader, int toRow) {
  const ui::TextPage page = reader.drawingPage();
  const int fromRow = reader.scroll.displayStart / ROW_BYTES + 1;
  const auto first = page.row(fromRow).begin();
  std::copy(first, first + format::PAGE_ROWS * SCREEN_COLUMNS, page.row(toRow).begin());
}

void programScrollDisplay(Reader& reader) {
  platform::Platform& platform = reader.platform;
  const ScrollState& scroll = reader.scroll;
  platform.waitVerticalRetrace();
  platform.setPresetRowScan(scroll.rowScanLine);
  platform.setStartAddress(static_cast<std::uint16_t>(scroll.displayStart / BYTES_PER_CELL));
  platform.setCursorLocation(static_cast<std::uint16_t>(scroll.cursorPark / BYTES_PER_CELL));
}

void rebaseScroll(Reader& reader) {
  ScrollState& scroll = reader.scroll;
  if (scroll.displayStart <= LAST_OVERLAPPING_START) {
    copyRowsOnView(reader, PARKING_START / ROW_BYTES);
    showFrom(reader, PARKING_START);
    scroll.displayStart = PARKING_START - ROW_BYTES;
  }
  copyRowsOnView(reader, 0);
  reader.formatter.rebaseScrollRows();
  showFrom(reader, 0);
}

}  // namespace korven::commands
