#include "commands/Commands.h"
#include "commands/Reader.h"

namespace korven::commands {

// The formatter waits in the middle of the line after the page, so the next
// page is laid out from where it stopped.
HandlerResult nextPage(Reader& reader, Key) {
  if (reader.formatter.state().endOfBook) return HandlerResult::carryOn();
  reader.formatter.turnToNextPage();
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
