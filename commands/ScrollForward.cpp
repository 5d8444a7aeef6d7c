#include <algorithm>

#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// Moves display memory up a row instead of laying the page out again; the
// formatter then lays its current line out into the last row.
HandlerResult scrollForward(Reader& reader, Key) {
  format::FormatterState& state = reader.formatter.state();
  if (state.endOfBook) return HandlerResult::stay();
  const ui::TextPage page = reader.drawingPage();
  constexpr int LAST_ROW = format::PAGE_ROWS - 1;
  std::copy(page.row(1).begin(), page.row(LAST_ROW).end(), page.row(0).begin());
  reader.formatter.shiftLineStarts();
  state.outputRow = LAST_ROW;
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
