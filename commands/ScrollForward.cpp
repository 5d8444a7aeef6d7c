#include "commands/Commands.h"

namespace korven::commands {

// Moves display memory up a row instead of laying the page out again; the
// formatter then lays its current line out into the last row.
HandlerResult scrollForward(format::Formatter& formatter) {
  if (formatter.state().endOfBook) return HandlerResult::stay();
  formatter.scrollUpOneRow();
  return HandlerResult::carryOn();
}

}  // namespace korven::commands
