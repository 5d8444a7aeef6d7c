#include "commands/ContinuousScroll.h"

namespace korven::commands {

std::optional<std::uint8_t> ContinuousScroll::step() {
  if (const auto stopKey = scrollOneRow()) return stopKey;
  if (input_.programEnded()) return std::nullopt;
  if (formatter_.state().outputRow >= REBASE_ROW) {
    // The rows run out: the rows on view go back to the top, where the next
    // frame shows them from the same place on the screen.
    copyRowsOnView(0);
    formatter_.rebaseScrollRows();
    state_.displayStart = 0;
    state_.cursorPark = SCREEN_BYTES;
  } else {
    formatter_.advanceScrollRow();
    state_.displayStart += ROW_BYTES;
    state_.cursorPark += ROW_BYTES;
  }
  // Entry 0 is the first row on view again once the next row has come in.
  formatter_.shiftLineStarts();
  return std::nullopt;
}

void ContinuousScroll::stop() { formatter_.endContinuousScroll(); }

}  // namespace korven::commands
