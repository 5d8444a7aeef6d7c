
#include "commands/ContinuousScroll.h"
#include "commands/Reader.h"

namespace korven::commands {

std::optional<std::uint8_t> scrollStep(Reader& reader) {
  if (const auto stopKey = scrollOneRow(reader)) return stopKey;
  if (reader.input.programEnded()) return std::nullopt;
  ScrollState& scroll = reader.scroll;
  if (reader.formatter.state().outputRow >= REBASE_ROW) {
    // The rows run out: the rows on view go back to the top, where the next
    // frame shows them from the same place on the screen.
    copyRowsOnView(reader, 0);
    reader.formatter.rebaseScrollRows();
    scroll.displayStart = 0;
    scroll.cursorPark = SCREEN_BYTES;
  } else {
    reader.formatter.advanceScrollRow();
    scroll.displayStart += ROW_BYTES;
    scroll.cursorPark += ROW_BYTES;
  }
  // Entry 0 is the first row on view again once the next row has come in.
  reader.formatter.shiftLineStarts();
  return std::nullopt;
}

void endScroll(Reader& reader) { reader.formatter.endContinuousScroll(); }

}  // namespace korven::commands
