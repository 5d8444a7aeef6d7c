// The display side of the continuous scroll: programming the CRT controller
// at the start of a frame, and moving the rows on view back to the top of
// display memory without the screen showing it.
#include <algorithm>

#include "commands/ContinuousScroll.h"

namespace korven::commands {
namespace {

constexpr int BYTES_PER_CELL = 2;
// Rows on view starting at or above this offset overlap rows 0 to 24 once
// moved there, so they go by way of the parking rows first.
constexpr std::uint16_t LAST_OVERLAPPING_START = SCREEN_BYTES + ROW_BYTES;
constexpr std::uint16_t PARKING_START = 20000;  // row 125

}  // namespace

ui::TextPage ContinuousScroll::drawingPage() const { return ui::textPage(platform_, formatter_.state().drawingPage); }

void ContinuousScroll::showFrom(std::uint16_t displayStart) {
  state_.displayStart = displayStart;
  state_.cursorPark = static_cast<std::uint16_t>(displayStart + SCREEN_BYTES);
  programDisplay();
}

void ContinuousScroll::copyRowsOnView(int toRow) {
  const ui::TextPage page = drawingPage();
  const int fromRow = state_.displayStart / ROW_BYTES + 1;
  const auto first = page.row(fromRow).begin();
  std::copy(first, first + format::PAGE_ROWS * SCREEN_COLUMNS, page.row(toRow).begin());
}

void ContinuousScroll::programDisplay() {
  platform_.waitVerticalRetrace();
  platform_.setPresetRowScan(state_.rowScanLine);
  platform_.setStartAddress(static_cast<std::uint16_t>(state_.displayStart / BYTES_PER_CELL));
  platform_.setCursorLocation(static_cast<std::uint16_t>(state_.cursorPark / BYTES_PER_CELL));
}

void ContinuousScroll::rebase() {
  if (state_.displayStart <= LAST_OVERLAPPING_START) {
    copyRowsOnView(PARKING_START / ROW_BYTES);
    showFrom(PARKING_START);
    state_.displayStart = PARKING_START - ROW_BYTES;
  }
  copyRowsOnView(0);
  formatter_.rebaseScrollRows();
  showFrom(0);
}

}  // namespace korven::commands
