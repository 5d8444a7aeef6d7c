#include <algorithm>

#include "commands/ContinuousScroll.h"
#include "commands/Reader.h"

namespace korven::commands {

std::optional<std::uint8_t> scrollStep(Reader& reader) {
  if (const auto stopKey = scrollOneRow(reader)) return stopKey;
  if (reader.input.programEnded()) return std::nullopt;
  format::FormatterState& state = reader.formatter.state();
  ScrollState& scroll = reader.scroll;
  if (state.outputRow >= REBASE_ROW) {
    // The rows run out: the rows on view go back to the top, where the next
    // frame shows them from the same place on the screen.
    copyRowsOnView(reader, 0);
    state.outputRow = format::PAGE_ROWS;
    scroll.displayStart = 0;
    scroll.cursorPark = SCREEN_BYTES;
  } else {
    ++state.outputRow;
    scroll.displayStart += ROW_BYTES;
    scroll.cursorPark += ROW_BYTES;
  }
  // Entry 0 is the first row on view again once the next row has come in.
  reader.formatter.shiftLineStarts();
  return std::nullopt;
}

void endScroll(Reader& reader) {
  for (int row = format::PAGE_ROWS; row < format::SCROLL_BUFFER_ROWS; ++row) {
    const auto cells = reader.formatter.drawingRow(row);
    std::fill(cells.begin(), cells.end(), format::BLANK_CELL);
  }
  reader.formatter.state().scrollMode = format::SCROLL_PAGE;
}

}  // namespace korven::commands
