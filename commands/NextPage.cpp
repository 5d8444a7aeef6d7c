#include "app/Reader.h"
#include "commands/Commands.h"

namespace korven::commands {

// The formatter waits in the middle of the line after the page, so the next
// page is laid out from where it stopped.
HandlerResult nextPage(app::Reader& reader, Key) {
  format::FormatterState& state = reader.formatter.state();
  if (state.endOfBook) return HandlerResult::carryOn();
  state.outputRow = 0;
  reader.formatter.blankRemainingRows();
  state.outputRow = 0;
  state.lineStarts[0] = state.lineStarts[format::NEXT_PAGE_ENTRY];
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
