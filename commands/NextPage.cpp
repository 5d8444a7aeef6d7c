#include "commands/Commands.h"

namespace korven::commands {

// The formatter waits in the middle of the line after the page, so the next
// page is laid out from where it stopped.
HandlerResult nextPage(format::Formatter& formatter) {
  if (formatter.state().endOfBook) return HandlerResult::carryOn();
  formatter.turnToNextPage();
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
